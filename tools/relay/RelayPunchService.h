#pragma once
// The relay's UDP punch socket, polled from the relay's Poll(): it learns each device's public endpoint
// from its punch request ([01][token]) and counts keep-alives ([00]). It also holds the silent port that
// unreachable offers name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "tools/relay/RelayEndpoint.h"

namespace tools {

class RelayPunchService {
 public:
  using Handler = std::function<void(const RelayEndpoint& from, std::span<const std::uint8_t> bytes)>;

  RelayPunchService();
  ~RelayPunchService();
  RelayPunchService(const RelayPunchService&) = delete;
  RelayPunchService& operator=(const RelayPunchService&) = delete;

  // Port 0 takes any free port.
  bool Open(const std::string& address, std::uint16_t port, std::string& error);
  bool IsOpen() const;
  std::uint16_t Port() const;
  // Hands every datagram waiting on the socket to the handler; never blocks.
  void Poll(const Handler& handler);
  void Close();

  // A UDP port on the address that nothing answers on: bound and never read, and held until Close so
  // that no other socket takes the number while it is offered. 9 when none binds.
  std::uint16_t HoldSilentPort(const std::string& address);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tools
