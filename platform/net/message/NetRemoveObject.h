/*
 * Carries one 32-bit network id, which Write and Read handle in the same form, with the name and
 * id that the NetMessage concept asks for.
 */
#pragma once
// Server to client: the object with this network id is no longer spawned.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/StableHash16.h"

namespace net {

struct NetRemoveObject {
  static constexpr std::u16string_view kName = u"NetRemoveObject";
  static constexpr std::uint16_t kId = StableHash16(kName);

  std::uint32_t networkId = 0;

  bool Write(NetWriter& writer) const {
    writer.WriteUInt32(networkId);
    return true;
  }
  static std::optional<NetRemoveObject> Read(NetReader& reader) {
    NetRemoveObject m;
    m.networkId = reader.ReadUInt32();
    // Checked after the read, so a truncated payload gives none and not a message with a
    // meaningless id.
    if (!reader.Ok()) return std::nullopt;
    return m;
  }
  friend bool operator==(const NetRemoveObject&, const NetRemoveObject&) = default;
};

}  // namespace net
