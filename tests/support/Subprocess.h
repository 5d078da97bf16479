#pragma once
// Runs another program (murlo) with arguments and extra environment, its stdout and stderr merged into
// one pipe. Blocking reads only: no timers. Destruction kills and reaps it if it still runs.
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildOutput.h"

namespace testsupport {

class Subprocess {
 public:
  // Starts `program` with `args`; `environment` adds or replaces variables, a nullopt value removes one.
  Subprocess(const std::string& program, const std::vector<std::string>& args,
             const std::map<std::string, std::optional<std::string>>& environment = {});
  Subprocess(const Subprocess&) = delete;
  Subprocess& operator=(const Subprocess&) = delete;

  // The next line of output; nullopt at the end.
  std::optional<std::string> ReadLine();
  // Everything still to come.
  std::string ReadAll();
  void Signal(int signal);
  // The exit code, or 128 + the signal that ended it.
  int Wait();

  // Runs to the end: the exit code and the whole output.
  static std::pair<int, std::string> Run(const std::string& program, const std::vector<std::string>& args,
                                         const std::map<std::string, std::optional<std::string>>& environment = {});

 private:
  ChildOutput child_;
};

}  // namespace testsupport
