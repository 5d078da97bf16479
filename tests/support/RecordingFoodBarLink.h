#pragma once
// Records what the players ask of the energy gauge.
#include <vector>

#include "gameplay/links/IFoodBarLink.h"

namespace testsupport {

class RecordingFoodBarLink final : public gameplay::IFoodBarLink {
 public:
  void DoDrawSkillAnimation(systems::SkillType skill) override { draws.push_back(skill); }
  void ResetSkillIcon() override { ++resets; }

  std::vector<systems::SkillType> draws;
  int resets = 0;
};

}  // namespace testsupport
