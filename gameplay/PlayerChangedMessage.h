#pragma once
// Host to all: a player was created or a connection came or went.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct PlayerChangedMessage {
  static constexpr std::u16string_view kName = u"PlayerChangedMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  bool Write(net::NetWriter& /*writer*/) const { return true; }
  static std::optional<PlayerChangedMessage> Read(net::NetReader& reader) {
    if (!reader.Ok()) return std::nullopt;
    return PlayerChangedMessage{};
  }
  friend bool operator==(const PlayerChangedMessage&, const PlayerChangedMessage&) = default;
};

}  // namespace gameplay
