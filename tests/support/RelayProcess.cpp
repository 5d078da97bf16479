#include "tests/support/RelayProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>


extern char** environ;

namespace testsupport {

RelayProcess::RelayProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& extraEnvironment) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  std::vector<std::string> argStore;
  argStore.push_back(program);
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into argStore, which must be complete first, since growing it could move
  // the strings.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e != nullptr; ++e) envStore.emplace_back(*e);
  envStore.insert(envStore.end(), extraEnvironment.begin(), extraEnvironment.end());
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  // A failed spawn leaves -1, which makes Started() false.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end left open, reading would never reach the end of the output after
  // the child exits.
  close(fds[1]);
  child_.Adopt(pid, fds[0]);
}

std::optional<std::string> RelayProcess::ReadLine() {
  std::optional<std::string> line = child_.ReadLine(true);
  if (line) lines_.push_back(*line);
  return line;
}

std::optional<RelayProcess::Ports> RelayProcess::ReadPorts() {
  const std::optional<std::string> banner = ReadUntil("relay on");
  std::smatch match;
  if (!banner || !std::regex_search(*banner, match, std::regex("port ([0-9]+), HTTP ([0-9]+)"))) return std::nullopt;
  Ports ports;
  ports.relay = static_cast<std::uint16_t>(std::stoi(match[1]));
  ports.http = static_cast<std::uint16_t>(std::stoi(match[2]));
  if (!ReadUntil("ready")) return std::nullopt;
  return ports;
}

std::optional<std::string> RelayProcess::ReadUntil(const std::string& text) {
  while (auto line = ReadLine()) {
    if (line->find(text) != std::string::npos) return line;
  }
  return std::nullopt;
}

void RelayProcess::Signal(int signal) { child_.Signal(signal); }

int RelayProcess::Wait() {
  const std::optional<int> status = child_.Wait();
  return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

}  // namespace testsupport
