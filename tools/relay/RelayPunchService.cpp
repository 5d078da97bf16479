#include "tools/relay/RelayPunchService.h"

#include <array>
#include <asio.hpp>

namespace tools {

struct RelayPunchService::Impl {
  asio::io_context io;
  asio::ip::udp::socket socket{io};
  asio::ip::udp::socket silent{io};
};

RelayPunchService::RelayPunchService() : impl_(std::make_unique<Impl>()) {}
RelayPunchService::~RelayPunchService() { Close(); }

bool RelayPunchService::Open(const std::string& address, std::uint16_t port, std::string& error) {
  asio::error_code ec;
  const auto ip = asio::ip::make_address_v4(address, ec);
  if (ec) {
    error = "punch address " + address + " is not IPv4";
    return false;
  }
  impl_->socket.open(asio::ip::udp::v4(), ec);
  if (!ec) impl_->socket.bind(asio::ip::udp::endpoint(ip, port), ec);
  // Poll relies on this: an empty socket then reports would_block instead of holding up the
  // caller.
  if (!ec) impl_->socket.non_blocking(true, ec);
  if (ec) {
    error = "punch socket on " + address + ":" + std::to_string(port) + ": " + ec.message();
    // The message is built before this line because close overwrites ec.
    impl_->socket.close(ec);
    return false;
  }
  return true;
}

bool RelayPunchService::IsOpen() const { return impl_->socket.is_open(); }

std::uint16_t RelayPunchService::Port() const {
  asio::error_code ec;
  const auto local = impl_->socket.local_endpoint(ec);
  // 0 while the socket is not open.
  return ec ? 0 : local.port();
}

void RelayPunchService::Poll(const Handler& handler) {
  if (!impl_->socket.is_open()) return;
  std::array<std::uint8_t, 2048> buffer{};
  for (;;) {
    asio::ip::udp::endpoint sender;
    asio::error_code ec;
    const std::size_t n = impl_->socket.receive_from(asio::buffer(buffer), sender, 0, ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) return;
    if (ec) {
      // ICMP errors from earlier sends show up here on Linux; they end nothing.
      if (ec == asio::error::connection_refused) continue;
      return;
    }
    // The span points into the local buffer, which the next datagram overwrites, so the handler
    // has to copy what it wants to keep.
    handler(RelayEndpoint{sender.address().to_string(), sender.port()}, std::span(buffer.data(), n));
  }
}

void RelayPunchService::Close() {
  asio::error_code ec;
  if (impl_->socket.is_open()) impl_->socket.close(ec);
  if (impl_->silent.is_open()) impl_->silent.close(ec);
}

std::uint16_t RelayPunchService::HoldSilentPort(const std::string& address) {
  asio::error_code ec;
  impl_->silent.close(ec);
  const auto ip = asio::ip::make_address_v4(address, ec);
  if (ec) return 9;
  impl_->silent.open(asio::ip::udp::v4(), ec);
  if (!ec) impl_->silent.bind(asio::ip::udp::endpoint(ip, 0), ec);
  const std::uint16_t port = ec ? 0 : impl_->silent.local_endpoint(ec).port();
  if (ec || port == 0) {
    impl_->silent.close(ec);
    return 9;
  }
  return port;
}

}  // namespace tools
