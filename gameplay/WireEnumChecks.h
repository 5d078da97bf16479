#pragma once
// Enumerations travel as plain int32 and out-of-range values pass through the codecs; receivers check
// them with IsKnown before use.
#include <cstdint>

#include "systems/enums/BodyType.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/DyeLayer.h"
#include "systems/enums/EnumNames.h"
#include "systems/enums/SkillType.h"

namespace gameplay {

constexpr bool IsKnown(systems::ColorType value) { return systems::IsDefined(value); }
constexpr bool IsKnown(systems::BodyType value) { return systems::IsDefined(value); }
constexpr bool IsKnown(systems::SkillType value) { return systems::IsDefined(value); }
// A flags value: All, or a non-empty mix of Player and DyeObject.
constexpr bool IsKnown(systems::DyeLayer value) {
  const auto bits = static_cast<std::int32_t>(value);
  return value == systems::DyeLayer::All || (bits > 0 && (bits & ~3) == 0);
}

}  // namespace gameplay
