#pragma once
// The murlo-relay program started by a test, with its standard output read line by line (blocking
// reads, no timers). Destruction kills it if it still runs.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildOutput.h"

namespace testsupport {

class RelayProcess {
 public:
  RelayProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& extraEnvironment = {});
  RelayProcess(const RelayProcess&) = delete;
  RelayProcess& operator=(const RelayProcess&) = delete;

  bool Started() const { return child_.Pid() > 0; }
  // The next line of standard output and error, none once the program closed them.
  std::optional<std::string> ReadLine();
  // Lines up to the first that contains `text` (that one included); none if output ends first.
  std::optional<std::string> ReadUntil(const std::string& text);
  // The ports its banner names (its ENet or TCP port, its HTTP port), read on to its "ready" line; none
  // if output ends first or the banner names none.
  struct Ports {
    std::uint16_t relay = 0;
    std::uint16_t http = 0;
  };
  std::optional<Ports> ReadPorts();
  void Signal(int signal);
  // The exit code, or -1 when it ended by a signal.
  int Wait();
  // Every line read so far.
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  ChildOutput child_;
  std::vector<std::string> lines_;
};

}  // namespace testsupport
