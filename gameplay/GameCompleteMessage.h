/*
 * Tells its receivers one fact by arriving: there is no payload, so the id alone carries the
 * meaning and any two instances compare equal.
 */
#pragma once
// Host to all: the song reached its ending time code.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct GameCompleteMessage {
  static constexpr std::u16string_view kName = u"GameCompleteMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  bool Write(net::NetWriter& /*writer*/) const { return true; }
  static std::optional<GameCompleteMessage> Read(net::NetReader& reader) {
    // Nothing is read here, so the check only passes on an error the reader already had.
    if (!reader.Ok()) return std::nullopt;
    return GameCompleteMessage{};
  }
  friend bool operator==(const GameCompleteMessage&, const GameCompleteMessage&) = default;
};

}  // namespace gameplay
