#pragma once
// The skills' hand-over to the objects they spawn: the bomb blob's size, the timed bomb's count-down and
// the shot's flight, each in the player's seat and colour.
#include "gameplay/player/ISkillObjectSetup.h"

namespace gameplay {

class SkillObjectSetup final : public ISkillObjectSetup {
 public:
  static constexpr float kBombDuration = 0.3f;
  static constexpr float kTimeBombSeconds = 3.0f;

  void SetupBomb(engine::Node& node, float intensity, int seat, systems::ColorType colour) override;
  void SetupTimeBomb(engine::Node& node, float intensity, int seat, systems::ColorType colour) override;
  void SetupShot(engine::Node& node, engine::Vec3 forward, float intensity, float time, int seat,
                 systems::ColorType colour) override;
};

}  // namespace gameplay
