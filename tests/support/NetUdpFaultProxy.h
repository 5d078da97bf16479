#pragma once
// UdpFaultProxy: a loopback UDP forwarder between ENet clients and a server that loses, duplicates,
// reorders and delays datagrams both ways from a seed, so that ENet's own retransmission is exercised.
// Clients send to Port(); each client gets its own socket towards the server. Driven by Pump(), on the
// caller's thread: no threads of its own.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include <asio.hpp>

#include "platform/engine/math/Random.h"
#include "tests/support/NetFaultInjectingTransport.h"

namespace testsupport {

class UdpFaultProxy {
 public:
  using Clock = std::function<double()>;

  // The server on `serverAddress` (a loopback address); the proxy itself listens on 127.0.0.1.
  UdpFaultProxy(std::uint16_t serverPort, NetFaultModel faults, std::uint64_t seed, Clock clock,
                const std::string& serverAddress = "127.0.0.1");
  ~UdpFaultProxy();
  UdpFaultProxy(const UdpFaultProxy&) = delete;
  UdpFaultProxy& operator=(const UdpFaultProxy&) = delete;

  std::uint16_t Port() const { return port_; }
  // Reads what arrived on every socket, then sends what is due.
  void Pump();
  NetFaultModel faults;
  long long Forwarded() const { return forwarded_; }
  long long Dropped() const { return dropped_; }

 private:
  struct Datagram {
    bool toServer;
    asio::ip::udp::endpoint client;
    std::vector<std::uint8_t> bytes;
  };
  void Schedule(Datagram d);
  asio::ip::udp::socket& Upstream(const asio::ip::udp::endpoint& client);

  asio::io_context io_;
  asio::ip::udp::socket front_;
  asio::ip::udp::endpoint server_;
  std::map<asio::ip::udp::endpoint, std::unique_ptr<asio::ip::udp::socket>> upstream_;
  std::uint16_t port_ = 0;
  engine::Random random_;
  Clock clock_;
  std::uint64_t order_ = 0;
  std::map<std::pair<double, std::uint64_t>, Datagram> pending_;
  long long forwarded_ = 0;
  long long dropped_ = 0;
};

}  // namespace testsupport
