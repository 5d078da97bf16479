/*
 * Fixes an int32 value for each steering choice and lists the text name that belongs to it.
 */
#pragma once
// The computer-player steering behaviours.
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class AIType : std::int32_t {
  Random = 0,
  TraceBall = 1,
  KillPlayer = 2,
  RandomBlock = 3,
};

template <>
struct EnumNames<AIType> {
  static constexpr std::string_view kFullName = "PlayerAIModule.AIType";
  static constexpr bool kFlags = false;
  // The size is written by hand, so a new enumerator needs both an entry here and a larger count.
  static constexpr std::array<EnumEntry<AIType>, 4> kEntries = {{
      {"Random", AIType::Random},
      {"TraceBall", AIType::TraceBall},
      {"KillPlayer", AIType::KillPlayer},
      {"RandomBlock", AIType::RandomBlock},
  }};
};

}  // namespace systems
