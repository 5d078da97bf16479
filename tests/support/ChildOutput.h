#pragma once
// A started child process and the read end of the pipe it writes to: lines read with blocking reads
// (no timers), signals, and one wait. Destruction kills and reaps a child not yet waited for, and
// closes the pipe.
#include <sys/types.h>

#include <optional>
#include <string>

namespace testsupport {

class ChildOutput {
 public:
  ChildOutput() = default;
  ~ChildOutput();
  ChildOutput(const ChildOutput&) = delete;
  ChildOutput& operator=(const ChildOutput&) = delete;

  // Takes over the child and the pipe's read end; the write end must be closed here already.
  void Adopt(pid_t pid, int readFd);
  pid_t Pid() const { return pid_; }

  // The next line; at the end of the output, the unfinished last line when `partialAtEnd`, then none.
  std::optional<std::string> ReadLine(bool partialAtEnd);
  void Signal(int signal);
  // The raw wait status; waits once, later calls give the same status. None without a child.
  std::optional<int> Wait();

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
  std::string buffer_;
  std::optional<int> status_;
};

}  // namespace testsupport
