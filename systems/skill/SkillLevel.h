#pragma once
// One level row of a skill.
#include <cstdint>

namespace systems {

struct SkillLevel {
  float skillIntensity = 0.0f;  // size factor or speed
  std::int32_t consume = 0;
  float time = 0.0f;  // seconds
};

}  // namespace systems
