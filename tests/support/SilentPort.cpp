#include "tests/support/SilentPort.h"

#include <asio.hpp>

namespace testsupport {

struct SilentPort::Socket {
  asio::io_context io;
  asio::ip::udp::socket udp{io};
  asio::ip::tcp::socket tcp{io};
};

SilentPort::SilentPort(Protocol protocol, const std::string& address) : socket_(std::make_unique<Socket>()) {
  const auto ip = asio::ip::make_address_v4(address);
  // Bind 0 without address reuse: the number is the system's pick and ours alone.
  if (protocol == Protocol::Udp) {
    socket_->udp.open(asio::ip::udp::v4());
    socket_->udp.bind({ip, 0});
    port_ = socket_->udp.local_endpoint().port();
  } else {
    socket_->tcp.open(asio::ip::tcp::v4());
    socket_->tcp.bind({ip, 0});
    port_ = socket_->tcp.local_endpoint().port();
  }
}

SilentPort::~SilentPort() = default;

}  // namespace testsupport
