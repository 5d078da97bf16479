#pragma once
// No energy gauge: nothing is shown.
#include "gameplay/links/IFoodBarLink.h"

namespace gameplay {

class NullFoodBarLink final : public IFoodBarLink {
 public:
  static NullFoodBarLink& Instance() {
    static NullFoodBarLink instance;
    return instance;
  }
  void DoDrawSkillAnimation(systems::SkillType) override {}
  void ResetSkillIcon() override {}
};

}  // namespace gameplay
