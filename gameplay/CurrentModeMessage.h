#pragma once
// Host to a new client, or to all on a change: the current play mode.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace gameplay {

struct CurrentModeMessage {
  static constexpr std::u16string_view kName = u"CurrentModeMessage";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  std::optional<std::string> modeId;

  bool Write(net::NetWriter& writer) const {
    return net::NetCodec<std::optional<std::string>>::Write(writer, modeId);
  }
  static std::optional<CurrentModeMessage> Read(net::NetReader& reader) {
    CurrentModeMessage m;
    if (!(net::NetCodec<std::optional<std::string>>::Read(reader, m.modeId))) {
      return std::nullopt;
    }
    return m;
  }
  friend bool operator==(const CurrentModeMessage&, const CurrentModeMessage&) = default;
};

}  // namespace gameplay
