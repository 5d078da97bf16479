#include "tests/support/LoopbackPortBlock.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include <asio.hpp>

namespace testsupport {

namespace {

constexpr int kLowestPort = 20000;  // above the well-known services and the relay transport's own NAT ports

int EphemeralLow() {
  std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
  int low = 32768;
  range >> low;
  return low;
}

}  // namespace

struct LoopbackPortBlock::Reservation {
  asio::io_context io;
  std::vector<asio::ip::tcp::socket> held;

  // No address reuse on either socket kind: a bound port is a refusal, never a silent share.
  bool Take(int first, int size, const std::vector<std::string>& addresses) {
    const auto loopback = asio::ip::make_address_v4("127.0.0.1");
    asio::error_code ec;
    for (int port = first; port < first + size; ++port) {
      asio::ip::tcp::socket& tcp = held.emplace_back(io);
      tcp.open(asio::ip::tcp::v4(), ec);
      if (!ec) tcp.bind({loopback, static_cast<std::uint16_t>(port)}, ec);
      if (ec) return Release();
    }
    for (const std::string& address : addresses) {
      for (int port = first; port < first + size; ++port) {
        asio::ip::udp::socket udp(io);
        udp.open(asio::ip::udp::v4(), ec);
        if (!ec) udp.bind({asio::ip::make_address_v4(address), static_cast<std::uint16_t>(port)}, ec);
        if (ec) return Release();
      }
    }
    return true;
  }
  bool Release() {
    held.clear();
    return false;
  }
};

LoopbackPortBlock::LoopbackPortBlock(int size, const std::vector<std::string>& addresses)
    : reservation_(std::make_unique<Reservation>()) {
  int last = EphemeralLow() - size;
  if (last < kLowestPort) last = 65536 - size;  // no room below the ephemeral range: take what is free
  const int count = last - kLowestPort + 1;
  std::mt19937 pick{std::random_device{}()};
  const int start = std::uniform_int_distribution<int>(0, count - 1)(pick);
  for (int n = 0; n < count; ++n) {
    const int first = kLowestPort + (start + n) % count;
    if (reservation_->Take(first, size, addresses)) {
      first_ = first;
      return;
    }
  }
  throw std::runtime_error("no run of " + std::to_string(size) + " free loopback ports");
}

LoopbackPortBlock::~LoopbackPortBlock() = default;

}  // namespace testsupport
