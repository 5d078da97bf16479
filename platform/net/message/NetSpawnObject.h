#pragma once
// Server to client: an object is spawned, with its pose, the receiver's flags and one initial-state
// block per networked behaviour (in component order). The blocks are valid only while the message is
// handled.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/StableHash16.h"

namespace net {

struct NetSpawnObject {
  static constexpr std::u16string_view kName = u"NetSpawnObject";
  static constexpr std::uint16_t kId = StableHash16(kName);
  static constexpr std::uint8_t kOwnedByReceiver = 0x01;
  static constexpr std::uint8_t kReceiversPlayer = 0x02;

  std::uint32_t networkId = 0;
  std::uint32_t assetId = 0;
  std::uint8_t flags = 0;
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Vec3 scale = engine::Vec3::One();
  std::vector<std::span<const std::uint8_t>> states;

  bool Write(NetWriter& writer) const;
  static std::optional<NetSpawnObject> Read(NetReader& reader);
};

}  // namespace net
