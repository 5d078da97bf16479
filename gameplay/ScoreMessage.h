/*
 * Sends the whole score table at once, one int32 count for each of five colours, so a receiver
 * needs no earlier message to know the standing. The order of the fields is the only thing that
 * links a number to its colour on the wire.
 */
#pragma once
// Host to all: painted-cell counts per colour after a count.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct ScoreMessage {
  static constexpr std::u16string_view kName = u"ScoreMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  std::int32_t yellowScore = 0;
  std::int32_t blueScore = 0;
  std::int32_t greenScore = 0;
  std::int32_t pinkScore = 0;
  std::int32_t purpleScore = 0;

  // All five values share a type, so a swapped pair in either chain would go unnoticed by the
  // compiler and by Read, and two colours would trade their counts.
  bool Write(net::NetWriter& writer) const {
    return net::NetCodec<std::int32_t>::Write(writer, yellowScore) &&
           net::NetCodec<std::int32_t>::Write(writer, blueScore) &&
           net::NetCodec<std::int32_t>::Write(writer, greenScore) &&
           net::NetCodec<std::int32_t>::Write(writer, pinkScore) &&
           net::NetCodec<std::int32_t>::Write(writer, purpleScore);
  }
  static std::optional<ScoreMessage> Read(net::NetReader& reader) {
    ScoreMessage m;
    if (!(net::NetCodec<std::int32_t>::Read(reader, m.yellowScore) &&
          net::NetCodec<std::int32_t>::Read(reader, m.blueScore) &&
          net::NetCodec<std::int32_t>::Read(reader, m.greenScore) &&
          net::NetCodec<std::int32_t>::Read(reader, m.pinkScore) &&
          net::NetCodec<std::int32_t>::Read(reader, m.purpleScore))) {
      return std::nullopt;
    }
    return m;
  }
  friend bool operator==(const ScoreMessage&, const ScoreMessage&) = default;
};

}  // namespace gameplay
