#pragma once
// One room as a relay lists it (the JSON keys are the field names).
#include <cstdint>
#include <string>
#include <vector>

#include "relay/protocol/RelayAddress.h"

namespace relay {

struct Room {
  std::string serverName;
  std::int32_t maxPlayers = 0;
  std::string serverId;
  std::string serverData;
  std::int32_t hostId = 0;
  std::vector<std::int32_t> clients;
  RelayAddress relayInfo;

  // The guests and the host.
  int currentPlayers() const { return static_cast<int>(clients.size()) + 1; }

  bool operator==(const Room&) const = default;
};

}  // namespace relay
