#pragma once
// When a play mode drops its dye balls.
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class BallTiming : std::int32_t {
  OnStart = 0,
  OnDisco = 1,
};

template <>
struct EnumNames<BallTiming> {
  static constexpr std::string_view kFullName = "PlayerSystem.BallTiming";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<BallTiming>, 2> kEntries = {{
      {"OnStart", BallTiming::OnStart},
      {"OnDisco", BallTiming::OnDisco},
  }};
};

}  // namespace systems
