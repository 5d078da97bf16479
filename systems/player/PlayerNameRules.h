#pragma once
// What a player name may hold: it reaches the room name, the peers and rich text. Invalid UTF-8 and
// control characters (U+0000-001F, U+007F-009F) are dropped, white space is trimmed, the first 20 code
// points are kept and the result is trimmed again.
#include <cstddef>
#include <string>
#include <string_view>

namespace systems {

class PlayerNameRules {
 public:
  static constexpr std::size_t kMaxCodePoints = 20;

  static std::string Sanitize(std::string_view name);
};

}  // namespace systems
