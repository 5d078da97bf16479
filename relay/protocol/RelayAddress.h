#pragma once
// Where a relay is: its address, its relay port and its HTTP port (the JSON keys are the field names).
#include <cstdint>
#include <string>

namespace relay {

struct RelayAddress {
  std::uint16_t Port = 0;
  std::uint16_t EndpointPort = 0;
  std::string Address;

  bool operator==(const RelayAddress&) const = default;
};

}  // namespace relay
