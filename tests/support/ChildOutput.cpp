/*
 * Gathers a child's piped output in buffer_ and cuts it into lines, while status_, once set by
 * Wait, stops further signals and waits.
 */
#include "tests/support/ChildOutput.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

ChildOutput::~ChildOutput() {
  // Without the kill, Wait would block for as long as the child runs.
  if (pid_ > 0 && !status_) {
    Signal(SIGKILL);
    Wait();
  }
  if (readFd_ >= 0) ::close(readFd_);
}

void ChildOutput::Adopt(pid_t pid, int readFd) {
  pid_ = pid;
  readFd_ = readFd;
}

std::optional<std::string> ChildOutput::ReadLine(bool partialAtEnd) {
  for (;;) {
    const std::size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      // Bytes after the newline stay for the next call: "ab\ncd" returns "ab" and keeps "cd".
      buffer_.erase(0, end + 1);
      return line;
    }
    char chunk[4096];
    const ssize_t n = readFd_ >= 0 ? ::read(readFd_, chunk, sizeof chunk) : 0;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!partialAtEnd || buffer_.empty()) return std::nullopt;
      std::string rest;
      rest.swap(buffer_);
      return rest;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

void ChildOutput::Signal(int signal) {
  // A reaped pid may already belong to another process.
  if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

std::optional<int> ChildOutput::Wait() {
  if (status_ || pid_ <= 0) return status_;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  status_ = status;
  return status_;
}

}  // namespace testsupport
