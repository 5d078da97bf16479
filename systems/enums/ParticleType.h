#pragma once
// The arena's pooled effects, by their index in the particle settings.
#include <cstdint>

#include "systems/enums/EnumNames.h"

namespace systems {

enum class ParticleType : std::int32_t {
  InkExplosion = 0,
  FakeDyeBall = 1,
  PlayerDied = 2,
};

template <>
struct EnumNames<ParticleType> {
  static constexpr std::string_view kFullName = "ParticleType";
  static constexpr bool kFlags = false;
  static constexpr std::array<EnumEntry<ParticleType>, 3> kEntries = {{
      {"InkExplosion", ParticleType::InkExplosion},
      {"FakeDyeBall", ParticleType::FakeDyeBall},
      {"PlayerDied", ParticleType::PlayerDied},
  }};
};

}  // namespace systems
