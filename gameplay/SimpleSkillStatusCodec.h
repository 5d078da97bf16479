/*
 * Teaches the network codec to carry a skill status, which lets messages hold lists of them.
 */
#pragma once
// The wire form of SimpleSkillStatus: type (int32) then level (int32), 8 bytes.
#include <cstdint>

#include "platform/net/codec/NetCodec.h"
#include "systems/skill/SimpleSkillStatus.h"

namespace net {

template <>
struct NetCodec<systems::SimpleSkillStatus> {
  // Two int32 values of 4 bytes each make 8; a further field has to raise this too.
  static constexpr std::size_t kMinSize = 8;
  static bool Write(NetWriter& writer, const systems::SimpleSkillStatus& status) {
    writer.WriteInt32(static_cast<std::int32_t>(status.type));
    writer.WriteInt32(status.level);
    return true;
  }
  static bool Read(NetReader& reader, systems::SimpleSkillStatus& status) {
    status.type = static_cast<systems::SkillType>(reader.ReadInt32());
    status.level = reader.ReadInt32();
    // One check covers both reads, and status has already been overwritten when it fails.
    return reader.Ok();
  }
};

}  // namespace net
