#pragma once
// The players' seam to the energy gauge of the HUD.
#include "systems/enums/SkillType.h"

namespace gameplay {

class IFoodBarLink {
 public:
  virtual ~IFoodBarLink() = default;
  virtual void DoDrawSkillAnimation(systems::SkillType skill) = 0;
  virtual void ResetSkillIcon() = 0;
};

}  // namespace gameplay
