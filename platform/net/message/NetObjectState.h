#pragma once
// Server to client: a state update of one behaviour of a spawned object. `state` points into the
// sender's buffer or the received packet: valid only while the message is handled.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/StableHash16.h"

namespace net {

struct NetObjectState {
  static constexpr std::u16string_view kName = u"NetObjectState";
  static constexpr std::uint16_t kId = StableHash16(kName);

  std::uint32_t networkId = 0;
  std::uint8_t component = 0;
  std::span<const std::uint8_t> state;

  bool Write(NetWriter& writer) const {
    writer.WriteUInt32(networkId);
    writer.WriteU8(component);
    return writer.WriteBytes(state);
  }
  static std::optional<NetObjectState> Read(NetReader& reader) {
    NetObjectState m;
    m.networkId = reader.ReadUInt32();
    m.component = reader.ReadU8();
    m.state = reader.ReadBytes();
    if (!reader.Ok()) return std::nullopt;
    return m;
  }
};

}  // namespace net
