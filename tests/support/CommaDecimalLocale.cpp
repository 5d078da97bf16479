#include "tests/support/CommaDecimalLocale.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

bool RunLocaledef(const std::filesystem::path& folder) {
  const std::string out = (folder / CommaDecimalLocale::kName).string();
  std::vector<std::string> args = {"localedef", "-i", "de_DE", "-f", "UTF-8", out};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

CommaDecimalLocale::CommaDecimalLocale() : folder_("murlo-locale") {
  built_ = RunLocaledef(folder_.Path());
  if (const char* old = std::getenv("LOCPATH")) previousPath_ = old;
  ::setenv("LOCPATH", folder_.Path().c_str(), 1);
}

CommaDecimalLocale::~CommaDecimalLocale() {
  if (previousPath_) {
    ::setenv("LOCPATH", previousPath_->c_str(), 1);
  } else {
    ::unsetenv("LOCPATH");
  }
}

}  // namespace testsupport
