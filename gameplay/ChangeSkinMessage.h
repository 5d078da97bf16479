/*
 * Carries one seat's colour and face choice over the wire as four fields in a fixed order. Write
 * and Read each walk that order in one chain that stops at the first codec to fail, so a field
 * added to one chain has to go into the other at the same place.
 */
#pragma once
// A seat's colour and face indexes: a client to the host, and the host to all.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"
#include "systems/enums/ColorType.h"

namespace gameplay {

struct ChangeSkinMessage {
  static constexpr std::u16string_view kName = u"ChangeSkinMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  std::int32_t playerIndex = 0;
  systems::ColorType color = systems::ColorType::Yellow;
  std::int32_t eye = 0;
  std::int32_t mouth = 0;

  bool Write(net::NetWriter& writer) const {
    return net::NetCodec<std::int32_t>::Write(writer, playerIndex) &&
           net::NetCodec<systems::ColorType>::Write(writer, color) &&
           net::NetCodec<std::int32_t>::Write(writer, eye) &&
           net::NetCodec<std::int32_t>::Write(writer, mouth);
  }
  // The values go into a local message first, so a failure in the last field still returns nothing
  // and the caller gets no half-filled skin.
  static std::optional<ChangeSkinMessage> Read(net::NetReader& reader) {
    ChangeSkinMessage m;
    if (!(net::NetCodec<std::int32_t>::Read(reader, m.playerIndex) &&
          net::NetCodec<systems::ColorType>::Read(reader, m.color) &&
          net::NetCodec<std::int32_t>::Read(reader, m.eye) &&
          net::NetCodec<std::int32_t>::Read(reader, m.mouth))) {
      return std::nullopt;
    }
    return m;
  }
  friend bool operator==(const ChangeSkinMessage&, const ChangeSkinMessage&) = default;
};

}  // namespace gameplay
