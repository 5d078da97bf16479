#pragma once
// Team and paint colour; it indexes every per-colour array (int32 on the wire).
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class ColorType : std::int32_t {
  NoColor = -1,
  Yellow = 0,
  Blue = 1,
  Green = 2,
  Pink = 3,
  Purple = 4,
};

template <>
struct EnumNames<ColorType> {
  static constexpr std::string_view kFullName = "CharacterSkinData.ColorType";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<ColorType>, 6> kEntries = {{
      {"NoColor", ColorType::NoColor},
      {"Yellow", ColorType::Yellow},
      {"Blue", ColorType::Blue},
      {"Green", ColorType::Green},
      {"Pink", ColorType::Pink},
      {"Purple", ColorType::Purple},
  }};
};

}  // namespace systems
