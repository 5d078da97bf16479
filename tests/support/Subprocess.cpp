/*
 * Starts a child process with both output streams on one pipe, then leaves reading, signals and
 * reaping to the ChildOutput that adopts it. The constructor merges the environment and builds the
 * argument arrays, forks, and replaces the child's image.
 */
#include "tests/support/Subprocess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace testsupport {

Subprocess::Subprocess(const std::string& program, const std::vector<std::string>& args,
                       const std::map<std::string, std::optional<std::string>>& environment) {
  // Everything the child needs is built before the fork.
  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::size_t eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // Applied after the inherited variables, so the caller's values win and a nullopt can remove an
  // inherited one.
  for (const auto& [name, value] : environment) {
    if (value) {
      env[name] = *value;
    } else {
      env.erase(name);
    }
  }
  std::vector<std::string> envText;
  for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
  // These pointers refer to the characters inside argvText and envText, so neither may change
  // before execve. The closing null pointers mark the ends of the arrays.
  std::vector<char*> argv, envp;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // Between fork and execve the child makes only plain system calls. execve does not search PATH,
  // so `program` must be a path; if it fails, the child exits with 127, as a shell does for an
  // unknown command.
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent has closed its write end by now; otherwise the pipe would never report its end and
  // ReadAll would hang.
  child_.Adopt(pid, fds[0]);
}

std::optional<std::string> Subprocess::ReadLine() { return child_.ReadLine(true); }

std::string Subprocess::ReadAll() {
  std::string all;
  while (auto line = ReadLine()) all += *line + "\n";
  return all;
}

void Subprocess::Signal(int signal) { child_.Signal(signal); }

int Subprocess::Wait() {
  const int status = child_.Wait().value_or(0);
  // A child killed by SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::pair<int, std::string> Subprocess::Run(const std::string& program, const std::vector<std::string>& args,
                                            const std::map<std::string, std::optional<std::string>>& environment) {
  Subprocess process(program, args, environment);
  // Drained before Wait, since a child that fills the pipe would block on its write and never
  // exit.
  std::string output = process.ReadAll();
  return {process.Wait(), std::move(output)};
}

}  // namespace testsupport
