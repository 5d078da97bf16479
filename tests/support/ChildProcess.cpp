/*
 * Joins parent and child by one pipe: the child writes lines through Channel, and the parent
 * leaves reading, signals and waiting to child_.
 */
#include "tests/support/ChildProcess.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testsupport {

void ChildProcess::Channel::Send(const std::string& line) const {
  const std::string text = line + "\n";
  std::size_t done = 0;
  // A write may take only part of the text, so the rest is sent from done.
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

ChildProcess::ChildProcess(const std::function<int(const Channel&)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(fds[0]);
    int code = 125;
    try {
      code = body(Channel(fds[1]));
    } catch (...) {
      // An exception must not unwind into the child's copy of the test runner.
      code = 126;
    }
    ::_exit(code);
  }
  ::close(fds[1]);
  // A write end left open in the parent would keep reads from ever seeing the end.
  child_.Adopt(pid, fds[0]);
}

std::optional<std::string> ChildProcess::ReadLine() { return child_.ReadLine(false); }

void ChildProcess::Kill(int signal) { child_.Signal(signal); }

int ChildProcess::Wait() { return child_.Wait().value_or(0); }

}  // namespace testsupport
