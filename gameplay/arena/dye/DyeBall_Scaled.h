#pragma once
// A dye ball that shrinks at each push: to 0.8 of its scale while it is at 0.4 or more, else to nothing
// over 1 s, after which the host hands it back to the pool and drops it from the match's balls. Guests
// follow the host's shrink; no peer destroys it.
#include "gameplay/arena/dye/DyeBall.h"
#include "platform/tween/Tweener.h"

namespace gameplay {

class DyeBall_Scaled : public engine::Cloneable<DyeBall_Scaled, DyeBall> {
 public:
  static constexpr float kSmallest = 0.4f;
  static constexpr float kShrink = 0.8f;

  DyeBall_Scaled() = default;
  DyeBall_Scaled(const DyeBall_Scaled& other) : Cloneable(other) {}

  // Tweens the uniform local scale; at the end, on the host, `recoverAtEnd` hands it back.
  void ScaleTo(float scale, float duration, bool recoverAtEnd);
  void OnRecovery() override;

 protected:
  void OnCreate() override;
  void AfterPush() override;

 private:
  void RecoverBall();
  // A reused ball starts at its template's size again.
  engine::Vec3 startScale_{1.0f, 1.0f, 1.0f};
  tween::Tweener<engine::Vec3> shrink_;
};

}  // namespace gameplay
