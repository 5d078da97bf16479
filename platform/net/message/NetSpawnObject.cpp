/*
 * Writes and reads the spawn message: fixed fields, a one-byte count, then that many
 * length-prefixed state blocks. Nothing in the bytes names a field, so both functions must keep
 * the same order.
 */
#include "platform/net/message/NetSpawnObject.h"

namespace net {

bool NetSpawnObject::Write(NetWriter& writer) const {
  // The count travels in one byte: 256 blocks would be announced as 0.
  if (states.size() > 255) {
    writer.Fail();
    return false;
  }
  writer.WriteUInt32(networkId);
  writer.WriteUInt32(assetId);
  writer.WriteU8(flags);
  writer.WriteVec3(position);
  writer.WriteQuat(rotation);
  writer.WriteVec3(scale);
  writer.WriteU8(static_cast<std::uint8_t>(states.size()));
  for (const auto& block : states) {
    if (!writer.WriteBytes(block)) return false;
  }
  return true;
}

std::optional<NetSpawnObject> NetSpawnObject::Read(NetReader& reader) {
  NetSpawnObject m;
  m.networkId = reader.ReadUInt32();
  m.assetId = reader.ReadUInt32();
  m.flags = reader.ReadU8();
  m.position = reader.ReadVec3();
  m.rotation = reader.ReadQuat();
  m.scale = reader.ReadVec3();
  const std::uint8_t count = reader.ReadU8();
  if (!reader.Ok()) return std::nullopt;
  // Each block takes at least its 4-byte length.
  if (static_cast<std::size_t>(count) * 4 > reader.Remaining()) return std::nullopt;
  // Reserved only after the size check: a count of 10 with 39 bytes left has already been refused.
  m.states.reserve(count);
  for (std::uint8_t i = 0; i < count; ++i) m.states.push_back(reader.ReadBytes());
  if (!reader.Ok()) return std::nullopt;
  return m;
}

}  // namespace net
