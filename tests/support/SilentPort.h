#pragma once
// A loopback port on which nothing answers, held for the object's life so that no other socket can take
// the number meanwhile (a port bound, read back and closed could be anyone's a moment later). UDP: a
// socket that is never read, so datagrams to it go unanswered. TCP: a socket bound but not listening,
// so a connect to it is refused.
#include <cstdint>
#include <memory>
#include <string>

namespace testsupport {

class SilentPort {
 public:
  enum class Protocol { Udp, Tcp };

  explicit SilentPort(Protocol protocol, const std::string& address = "127.0.0.1");
  ~SilentPort();
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  std::uint16_t Port() const { return port_; }

 private:
  struct Socket;
  std::unique_ptr<Socket> socket_;
  std::uint16_t port_ = 0;
};

}  // namespace testsupport
