#pragma once
// A pose sample of an object's position sync (unreliable channel): the sender's unscaled time in ms,
// its teleport counter, position, rotation and velocity. The reader only decodes; receivers check the
// values (PositionSample::IsPlausible).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/StableHash16.h"

namespace net {

struct NetPositionSync {
  static constexpr std::u16string_view kName = u"NetPositionSync";
  static constexpr std::uint16_t kId = StableHash16(kName);

  std::uint32_t networkId = 0;
  std::uint32_t timeMs = 0;
  std::uint8_t teleport = 0;
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Vec3 velocity;

  bool Write(NetWriter& writer) const {
    writer.WriteUInt32(networkId);
    writer.WriteUInt32(timeMs);
    writer.WriteU8(teleport);
    writer.WriteVec3(position);
    writer.WriteQuat(rotation);
    writer.WriteVec3(velocity);
    return true;
  }
  static std::optional<NetPositionSync> Read(NetReader& reader) {
    NetPositionSync m;
    m.networkId = reader.ReadUInt32();
    m.timeMs = reader.ReadUInt32();
    m.teleport = reader.ReadU8();
    m.position = reader.ReadVec3();
    m.rotation = reader.ReadQuat();
    m.velocity = reader.ReadVec3();
    if (!reader.Ok()) return std::nullopt;
    return m;
  }
};

}  // namespace net
