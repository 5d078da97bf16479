/*
 * Describes one painted cell by its place, the seat that painted it, the colour and the layer.
 * Write and Read pass the five fields through the codecs in one shared order, and Read returns a
 * message only if all five decode.
 */
#pragma once
// Host to all: one ground cell painted (x column, y row) by a seat's colour and dye layer.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/DyeLayer.h"

namespace gameplay {

struct HitGroundMessage {
  static constexpr std::u16string_view kName = u"HitGroundMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t playerIndex = 0;
  systems::ColorType color = systems::ColorType::Yellow;
  // Of the values that arrive, IsKnown in gameplay/WireEnumChecks.h accepts All and the bit
  // patterns 1 to 3; a receiver has to make that check itself, as Read does not.
  systems::DyeLayer layer = systems::DyeLayer::Player;

  bool Write(net::NetWriter& writer) const {
    // The first three fields are all int32, so a changed order on one side would still decode, but
    // with column, row and seat mixed up.
    return net::NetCodec<std::int32_t>::Write(writer, x) &&
           net::NetCodec<std::int32_t>::Write(writer, y) &&
           net::NetCodec<std::int32_t>::Write(writer, playerIndex) &&
           net::NetCodec<systems::ColorType>::Write(writer, color) &&
           net::NetCodec<systems::DyeLayer>::Write(writer, layer);
  }
  static std::optional<HitGroundMessage> Read(net::NetReader& reader) {
    HitGroundMessage m;
    if (!(net::NetCodec<std::int32_t>::Read(reader, m.x) &&
          net::NetCodec<std::int32_t>::Read(reader, m.y) &&
          net::NetCodec<std::int32_t>::Read(reader, m.playerIndex) &&
          net::NetCodec<systems::ColorType>::Read(reader, m.color) &&
          net::NetCodec<systems::DyeLayer>::Read(reader, m.layer))) {
      return std::nullopt;
    }
    return m;
  }
  friend bool operator==(const HitGroundMessage&, const HitGroundMessage&) = default;
};

}  // namespace gameplay
