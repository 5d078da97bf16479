/*
 * Carries the mode a seat would like to play, with the seat's index beside it so that the wish can
 * still be told apart after it is passed on. Both directions put the mode first and stop at the
 * first failing codec.
 */
#pragma once
// A guest's play-mode wish, to the host and passed on to all.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct WishModeMessage {
  static constexpr std::u16string_view kName = u"WishModeMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  // May be absent even in a message that decoded well, so a receiver tests it before use.
  std::optional<std::string> modeId;
  std::int32_t playerIndex = 0;

  bool Write(net::NetWriter& writer) const {
    return net::NetCodec<std::optional<std::string>>::Write(writer, modeId) &&
           net::NetCodec<std::int32_t>::Write(writer, playerIndex);
  }
  static std::optional<WishModeMessage> Read(net::NetReader& reader) {
    WishModeMessage m;
    if (!(net::NetCodec<std::optional<std::string>>::Read(reader, m.modeId) &&
          net::NetCodec<std::int32_t>::Read(reader, m.playerIndex))) {
      return std::nullopt;
    }
    return m;
  }
  friend bool operator==(const WishModeMessage&, const WishModeMessage&) = default;
};

}  // namespace gameplay
