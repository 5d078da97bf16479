#pragma once
// The comic words of the text-effect system; each indexes its template.
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class TextEffect : std::int32_t {
  Splash = 0,
  Pow = 1,
  Ouch = 2,
};

template <>
struct EnumNames<TextEffect> {
  static constexpr std::string_view kFullName = "TextEffectSystem.TextEffect";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<TextEffect>, 3> kEntries = {{
      {"Splash", TextEffect::Splash},
      {"Pow", TextEffect::Pow},
      {"Ouch", TextEffect::Ouch},
  }};
};

}  // namespace systems
