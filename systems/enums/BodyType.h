#pragma once
// The character bodies a face sprite can sit on.
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class BodyType : std::int32_t {
  None = -1,
  C00 = 0,
};

template <>
struct EnumNames<BodyType> {
  static constexpr std::string_view kFullName = "CharacterSkinData.BodyType";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<BodyType>, 2> kEntries = {{
      {"None", BodyType::None},
      {"C00", BodyType::C00},
  }};
};

}  // namespace systems
