#pragma once
// Server to client: run a remote or targeted call of one behaviour of a spawned object. `arguments`
// is valid only while the message is handled.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/StableHash16.h"

namespace net {

struct NetInvokeRemote {
  static constexpr std::u16string_view kName = u"NetInvokeRemote";
  static constexpr std::uint16_t kId = StableHash16(kName);

  std::uint32_t networkId = 0;
  std::uint8_t component = 0;
  std::uint16_t functionId = 0;
  std::span<const std::uint8_t> arguments;

  bool Write(NetWriter& writer) const {
    writer.WriteUInt32(networkId);
    writer.WriteU8(component);
    writer.WriteU16(functionId);
    return writer.WriteBytes(arguments);
  }
  static std::optional<NetInvokeRemote> Read(NetReader& reader) {
    NetInvokeRemote m;
    m.networkId = reader.ReadUInt32();
    m.component = reader.ReadU8();
    m.functionId = reader.ReadU16();
    m.arguments = reader.ReadBytes();
    if (!reader.Ok()) return std::nullopt;
    return m;
  }
};

}  // namespace net
