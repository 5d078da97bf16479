#pragma once
// One device connected to the development relay.
#include <optional>
#include <string>

#include "tools/relay/RelayEndpoint.h"

namespace tools {

struct RelayClient {
  int connectionId = 0;
  int relayId = 0;
  double connectedAt = 0.0;
  bool authRequestDue = false;  // a delayed AuthenticationRequest still to send
  bool authenticated = false;
  int askedAgain = 0;
  int heartbeats = 0;
  int keepAlives = 0;
  std::string token;
  std::optional<RelayEndpoint> punchEndpoint;
  std::string roomCode;  // the room it hosts or is in; empty for none
  bool isHost = false;
};

}  // namespace tools
