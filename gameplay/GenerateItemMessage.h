/*
 * Ties an object number to a position and a rotation and moves the three over the wire in that
 * order. Read builds a local message and gives it out only when all three codecs succeed.
 */
#pragma once
// An item at a pose; its codec is registered, nothing sends or handles it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct GenerateItemMessage {
  static constexpr std::u16string_view kName = u"GenerateItemMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  std::uint32_t identity = 0;
  engine::Vec3 position;
  engine::Quat rotation;

  bool Write(net::NetWriter& writer) const {
    // A failure part-way leaves the earlier fields already handed to the writer, so a false result
    // means the written data is incomplete.
    return net::NetCodec<std::uint32_t>::Write(writer, identity) &&
           net::NetCodec<engine::Vec3>::Write(writer, position) &&
           net::NetCodec<engine::Quat>::Write(writer, rotation);
  }
  static std::optional<GenerateItemMessage> Read(net::NetReader& reader) {
    GenerateItemMessage m;
    if (!(net::NetCodec<std::uint32_t>::Read(reader, m.identity) &&
          net::NetCodec<engine::Vec3>::Read(reader, m.position) &&
          net::NetCodec<engine::Quat>::Read(reader, m.rotation))) {
      return std::nullopt;
    }
    return m;
  }
  // The defaulted comparison works only while Vec3 and Quat have an equality operator of their
  // own.
  friend bool operator==(const GenerateItemMessage&, const GenerateItemMessage&) = default;
};

}  // namespace gameplay
