/*
 * Pairs an optional text with a seat index, the text going first on the wire in both directions. A
 * failed codec ends the chain at once.
 */
#pragma once
// A text for a seat; its codec is registered, nothing sends it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct PlayerCountTextMessage {
  static constexpr std::u16string_view kName = u"PlayerCountTextMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  std::optional<std::string> text;
  std::int32_t playerIndex = 0;

  bool Write(net::NetWriter& writer) const {
    return net::NetCodec<std::optional<std::string>>::Write(writer, text) &&
           net::NetCodec<std::int32_t>::Write(writer, playerIndex);
  }
  static std::optional<PlayerCountTextMessage> Read(net::NetReader& reader) {
    PlayerCountTextMessage m;
    // The seat is read only after the text has decoded, because its place in the stream depends on
    // where the text ends.
    if (!(net::NetCodec<std::optional<std::string>>::Read(reader, m.text) &&
          net::NetCodec<std::int32_t>::Read(reader, m.playerIndex))) {
      return std::nullopt;
    }
    // The returned optional reports that decoding worked; the text inside it may still be absent.
    return m;
  }
  friend bool operator==(const PlayerCountTextMessage&, const PlayerCountTextMessage&) = default;
};

}  // namespace gameplay
