#pragma once
// An IPv4 address text and a port, as the relay's punch service sees its peers.
#include <cstdint>
#include <string>

namespace tools {

struct RelayEndpoint {
  std::string address;
  std::uint16_t port = 0;

  std::string ToString() const { return address + ":" + std::to_string(port); }
  bool operator==(const RelayEndpoint&) const = default;
};

}  // namespace tools
