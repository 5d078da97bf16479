/*
 * Acts as a pure signal: the message has no fields, so its id says everything, Write adds nothing
 * to the stream and Read takes nothing from it.
 */
#pragma once
// Host to all: a clean-up starts.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct CleanUpMessage {
  static constexpr std::u16string_view kName = u"CleanUpMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  bool Write(net::NetWriter& /*writer*/) const { return true; }
  static std::optional<CleanUpMessage> Read(net::NetReader& reader) {
    // With no field to decode, a reader that is not Ok on entry is the one case that fails.
    if (!reader.Ok()) return std::nullopt;
    return CleanUpMessage{};
  }
  friend bool operator==(const CleanUpMessage&, const CleanUpMessage&) = default;
};

}  // namespace gameplay
