/*
 * Carries a number and an optional text through the net codec, under an id hashed from its name at
 * compile time.
 */
#pragma once
// A game-side message of the tests: a number and a text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace testsupport {

struct NetTestPing {
  static constexpr std::u16string_view kName = u"NetTestPing";
  static constexpr std::uint16_t kId = net::StableHash16(kName);

  std::int32_t value = 0;
  std::optional<std::string> text;

  bool Write(net::NetWriter& writer) const {
    writer.WriteInt32(value);
    return writer.WriteString(text);
  }
  static std::optional<NetTestPing> Read(net::NetReader& reader) {
    NetTestPing m;
    m.value = reader.ReadInt32();
    m.text = reader.ReadString();
    // Tested once after both fields, so a failure in either read discards the whole message rather
    // than returning a half-filled one.
    if (!reader.Ok()) return std::nullopt;
    return m;
  }
  friend bool operator==(const NetTestPing&, const NetTestPing&) = default;
};

}  // namespace testsupport
