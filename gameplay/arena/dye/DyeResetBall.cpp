#include "gameplay/arena/dye/DyeResetBall.h"

#include "platform/engine/scene/Node.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/ValueTweens.h"

namespace gameplay {

physics::SphereCollider* DyeResetBall::Sphere() { return GetComponent<physics::SphereCollider>(); }

void DyeResetBall::StartReset(float radius, float duration) {
  physics::SphereCollider* sphere = Sphere();
  if (sphere == nullptr) return;
  engine::Ref<DyeResetBall> self(this);
  tween_.Kill();
  tween_ = tween::To<float>([self] { return self.Get() != nullptr ? self->Sphere()->Radius() : 0.0f; },
                            [self](float r) {
                              if (self.Get() != nullptr) self->Sphere()->SetRadius(r);
                            },
                            radius, duration);
  tween_.SetEase(tween::Ease::OutCubic).BindTo(this).OnComplete([self] {
    if (DyeResetBall* ball = self.Get()) {
      ball->Sphere()->SetRadius(0.0f);
      ball->Recover();
    }
  });
}

}  // namespace gameplay
