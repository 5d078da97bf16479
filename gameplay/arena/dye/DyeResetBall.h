#pragma once
// The sphere sweep: its trigger sphere grows from the centre over the arena, then it goes back to the pool.
#include "gameplay/arena/dye/DyeReset.h"
#include "platform/tween/Tweener.h"

namespace physics {
class SphereCollider;
}

namespace gameplay {

class DyeResetBall : public engine::Cloneable<DyeResetBall, DyeReset> {
 public:
  DyeResetBall() = default;
  DyeResetBall(const DyeResetBall& other) : Cloneable(other) {}

  // The radius from its current value to `radius` over `duration` (out-cubic); then 0, and recovered.
  void StartReset(float radius, float duration);
  physics::SphereCollider* Sphere();

 private:
  tween::Tweener<float> tween_;
};

}  // namespace gameplay
