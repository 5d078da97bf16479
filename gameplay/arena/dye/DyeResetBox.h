#pragma once
// The box sweep: a trigger box as wide as asked moves across the arena, then goes back to the pool.
#include "gameplay/arena/dye/DyeReset.h"
#include "platform/engine/math/Vec3.h"
#include "platform/tween/Tweener.h"

namespace physics {
class BoxCollider;
}

namespace gameplay {

class DyeResetBox : public engine::Cloneable<DyeResetBox, DyeReset> {
 public:
  DyeResetBox() = default;
  DyeResetBox(const DyeResetBox& other) : Cloneable(other) {}

  // The box's x size becomes `width`; placed at `start`, moved to `end` over `duration` (in-out-cubic);
  // then recovered.
  void StartReset(float width, engine::Vec3 start, engine::Vec3 end, float duration);
  physics::BoxCollider* Box();

 private:
  tween::Tweener<engine::Vec3> tween_;
};

}  // namespace gameplay
