#pragma once
// The ids of the layer's own messages. Game messages must not use them: the game's id table checks this
// at compile time and handler registration refuses them.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/net/codec/StableHash16.h"

namespace net {

inline constexpr std::array<std::uint16_t, 7> kReservedMessageIds = {
    StableHash16(u"NetClientReady"),  StableHash16(u"NetSpawnObject"),   StableHash16(u"NetRemoveObject"),
    StableHash16(u"NetObjectState"),  StableHash16(u"NetInvokeCommand"), StableHash16(u"NetInvokeRemote"),
    StableHash16(u"NetPoseBatch"),
};

constexpr bool IsReservedMessageId(std::uint16_t id) {
  return std::find(kReservedMessageIds.begin(), kReservedMessageIds.end(), id) != kReservedMessageIds.end();
}

}  // namespace net
