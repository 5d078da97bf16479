#pragma once
// Which painters may paint (flags: a hit counts when the mode's layer and the hit's share a bit).
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class DyeLayer : std::int32_t {
  Player = 1,
  DyeObject = 2,
  All = -1,
};

template <>
struct EnumNames<DyeLayer> {
  static constexpr std::string_view kFullName = "GroundBlockController.DyeLayer";
  static constexpr bool kFlags = true;
  static constexpr std::array<EnumEntry<DyeLayer>, 3> kEntries = {{
      {"Player", DyeLayer::Player},
      {"DyeObject", DyeLayer::DyeObject},
      {"All", DyeLayer::All},
  }};
};

}  // namespace systems
