/*
 * Serves as a bare notice with no payload: Write leaves the writer untouched and succeeds, and
 * Read yields a message whenever the reader is still Ok.
 */
#pragma once
// Host to all: the host quit the running match.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct GameLeaveMessage {
  static constexpr std::u16string_view kName = u"GameLeaveMessage";
  // The id is computed from kName at compile time, so renaming the message changes its id.
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  bool Write(net::NetWriter& /*writer*/) const { return true; }
  static std::optional<GameLeaveMessage> Read(net::NetReader& reader) {
    if (!reader.Ok()) return std::nullopt;
    return GameLeaveMessage{};
  }
  friend bool operator==(const GameLeaveMessage&, const GameLeaveMessage&) = default;
};

}  // namespace gameplay
