#include "tests/support/NetUdpFaultProxy.h"

#include <array>

namespace testsupport {
namespace {

using asio::ip::udp;

}  // namespace

UdpFaultProxy::UdpFaultProxy(std::uint16_t serverPort, NetFaultModel model, std::uint64_t seed, Clock clock,
                             const std::string& serverAddress)
    : faults(model),
      front_(io_, udp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
      server_(asio::ip::make_address(serverAddress), serverPort),
      random_(seed),
      clock_(std::move(clock)) {
  front_.non_blocking(true);
  port_ = front_.local_endpoint().port();
}

UdpFaultProxy::~UdpFaultProxy() = default;

udp::socket& UdpFaultProxy::Upstream(const udp::endpoint& client) {
  auto it = upstream_.find(client);
  if (it == upstream_.end()) {
    // A separate local port per client lets the server tell clients apart, and lets Pump map a
    // reply back to its client.
    auto socket = std::make_unique<udp::socket>(io_, udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    socket->non_blocking(true);
    it = upstream_.emplace(client, std::move(socket)).first;
  }
  return *it->second;
}

void UdpFaultProxy::Schedule(Datagram d) {
  const double now = clock_();
  // The random draws happen in a fixed order, so changing it changes what a given seed produces.
  if (random_.Value() < faults.loss) {
    ++dropped_;
    return;
  }
  // With delay 0.1, jitter 0.02 and a draw of 0.5, release is now + 0.11. A reordered datagram is
  // held at least 0.05 longer, so later ones can overtake it.
  double release = now + faults.delay + faults.jitter * random_.Value();
  if (random_.Value() < faults.reorder) release += std::max(faults.delay, 0.05);
  if (random_.Value() < faults.duplicate) {
    pending_.emplace(std::make_pair(now + faults.delay + faults.jitter * random_.Value(), order_++), d);
  }
  // The counter in the key keeps datagrams with equal release times distinct and in arrival order.
  pending_.emplace(std::make_pair(release, order_++), std::move(d));
}

void UdpFaultProxy::Pump() {
  std::array<std::uint8_t, 4096> buffer{};
  asio::error_code ec;
  for (;;) {
    udp::endpoint from;
    const std::size_t n = front_.receive_from(asio::buffer(buffer), from, 0, ec);
    if (ec) break;
    Upstream(from);
    Schedule(Datagram{true, from, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n))});
  }
  for (auto& [client, socket] : upstream_) {
    for (;;) {
      udp::endpoint from;
      const std::size_t n = socket->receive_from(asio::buffer(buffer), from, 0, ec);
      if (ec) break;
      Schedule(Datagram{false, client, std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n))});
    }
  }
  const double now = clock_();
  while (!pending_.empty() && pending_.begin()->first.first <= now + 1e-9) {
    Datagram d = std::move(pending_.begin()->second);
    pending_.erase(pending_.begin());
    if (d.toServer) {
      Upstream(d.client).send_to(asio::buffer(d.bytes), server_, 0, ec);
    } else {
      front_.send_to(asio::buffer(d.bytes), d.client, 0, ec);
    }
    ++forwarded_;
  }
}

}  // namespace testsupport
