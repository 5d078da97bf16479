/*
 * Names the mode and song of a match in two optional strings, written and read in the same order.
 * A decoded message can still lack either id, so success in Read does not mean that both are
 * present.
 */
#pragma once
// Host to all: a match starts with this mode and song.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct GameStartMessage {
  static constexpr std::u16string_view kName = u"GameStartMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  std::optional<std::string> modeId;
  std::optional<std::string> songId;

  bool Write(net::NetWriter& writer) const {
    // Both fields have the same type, so swapping them in one chain would still compile and
    // decode, with mode and song exchanged.
    return net::NetCodec<std::optional<std::string>>::Write(writer, modeId) &&
           net::NetCodec<std::optional<std::string>>::Write(writer, songId);
  }
  static std::optional<GameStartMessage> Read(net::NetReader& reader) {
    GameStartMessage m;
    if (!(net::NetCodec<std::optional<std::string>>::Read(reader, m.modeId) &&
          net::NetCodec<std::optional<std::string>>::Read(reader, m.songId))) {
      return std::nullopt;
    }
    return m;
  }
  friend bool operator==(const GameStartMessage&, const GameStartMessage&) = default;
};

}  // namespace gameplay
