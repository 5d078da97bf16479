#pragma once
// The one parser of HTML colours: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, cyan,
// blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, gray, black, orange,
// brown, maroon, green, olive, navy, teal, aqua, magenta). Used by rich text and by the page framework's
// override codec.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math/Color.h"

namespace ui {

class HtmlColor {
 public:
  static std::optional<engine::Color> Parse(std::string_view text);
  // "RRGGBBAA", upper case, no "#".
  static std::string ToHex(engine::Color color);
};

}  // namespace ui
