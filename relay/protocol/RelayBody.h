#pragma once
// The compressed text of the relay's HTTP bodies: Base64 of (int32 LE length N, gzip stream of N bytes
// of UTF-8 JSON; one member or several). Decoding trusts nothing: N is bounded and must equal what the
// members inflate to together.
#include <cstddef>
#include <string>
#include <string_view>

#include "relay/protocol/Decoded.h"

namespace relay {

class RelayBody {
 public:
  static constexpr std::size_t kMaxInflatedBytes = 4u << 20;  // 4 MiB
  static constexpr std::size_t kMaxTextBytes = 8u << 20;      // 8 MiB of Base64

  // Base64 (standard alphabet, padded; ASCII whitespace ignored) to the JSON text.
  static Decoded<std::string> Decode(std::string_view base64);
  // JSON text to a body (zlib level 9, gzip with the default header). For the relay.
  static std::string Encode(std::string_view json);

  static std::string Base64Encode(std::string_view bytes);
  static Decoded<std::string> Base64Decode(std::string_view text);
};

}  // namespace relay
