#pragma once
// A match coin for the local seat, then the pick-up effect.
#include "gameplay/arena/items/BonusObject.h"

namespace gameplay {

class CoinObject : public engine::Cloneable<CoinObject, BonusObject> {
 public:
  CoinObject() = default;
  CoinObject(const CoinObject&) = default;
  void DoBonus(int playerIndex, systems::ColorType tmpColor) override;
};

}  // namespace gameplay
