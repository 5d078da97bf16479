#pragma once
// Client to server: this connection is ready for spawns and state. No payload.
#include <optional>
#include <string_view>

#include "platform/net/codec/NetReader.h"
#include "platform/net/codec/NetWriter.h"
#include "platform/net/codec/StableHash16.h"

namespace net {

struct NetClientReady {
  static constexpr std::u16string_view kName = u"NetClientReady";
  static constexpr std::uint16_t kId = StableHash16(kName);

  bool Write(NetWriter& /*writer*/) const { return true; }
  static std::optional<NetClientReady> Read(NetReader& reader) {
    if (!reader.Ok()) return std::nullopt;
    return NetClientReady{};
  }
  friend bool operator==(const NetClientReady&, const NetClientReady&) = default;
};

}  // namespace net
