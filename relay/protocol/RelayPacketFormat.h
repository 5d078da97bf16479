#pragma once
// One-line text of a decoded relay packet, for packet logs and test messages. The authentication key
// is shown as "<redacted>" unless a test asks for it.
#include <string>

#include "relay/protocol/RelayPackets.h"

namespace relay {

enum class KeyDisplay { Redacted, Shown };

class RelayPacketFormat {
 public:
  static std::string Describe(const RelayPacket& packet, KeyDisplay key = KeyDisplay::Redacted);
};

}  // namespace relay
