#pragma once
// Drops a cannon at the item, turned as the toucher is and in their colour; then the pick-up effect.
#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

class CanonObject : public engine::Cloneable<CanonObject, BonusObject> {
 public:
  CanonObject() = default;
  CanonObject(const CanonObject&) = default;

  engine::Ref<engine::Template> canonTemplate;

  void DoBonus(int playerIndex, systems::ColorType tmpColor) override;
};

}  // namespace gameplay
