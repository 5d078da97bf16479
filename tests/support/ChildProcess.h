#pragma once
// A forked child that runs a function and tells the parent about its progress through a pipe, one line
// at a time; the parent reads the lines (blocking, no timers), kills it or waits for it. The child leaves
// with _exit, so no destructor or atexit hook of the test process runs twice.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/support/ChildOutput.h"

namespace testsupport {

class ChildProcess {
 public:
  // What the child may call: send one line to the parent.
  class Channel {
   public:
    explicit Channel(int fd) : fd_(fd) {}
    void Send(const std::string& line) const;

   private:
    int fd_;
  };

  // The child runs `body` and _exits with its result.
  explicit ChildProcess(const std::function<int(const Channel&)>& body);
  // Destruction kills and reaps the child if it still runs.
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return child_.Pid(); }
  // The next line, nullopt once the child has closed its end (exited or been killed).
  std::optional<std::string> ReadLine();
  void Kill(int signal);
  // The raw wait status; waits once, later calls give the same status.
  int Wait();

 private:
  ChildOutput child_;
};

}  // namespace testsupport
