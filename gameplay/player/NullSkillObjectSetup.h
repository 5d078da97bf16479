#pragma once
// No skill objects' behaviour yet: the objects spawn and stay as they are.
#include "gameplay/player/ISkillObjectSetup.h"

namespace gameplay {

class NullSkillObjectSetup final : public ISkillObjectSetup {
 public:
  static NullSkillObjectSetup& Instance() {
    static NullSkillObjectSetup instance;
    return instance;
  }
  void SetupBomb(engine::Node&, float, int, systems::ColorType) override {}
  void SetupTimeBomb(engine::Node&, float, int, systems::ColorType) override {}
  void SetupShot(engine::Node&, engine::Vec3, float, float, int, systems::ColorType) override {}
};

}  // namespace gameplay
