#include "gameplay/arena/dye/DyeBall_Scaled.h"

#include <algorithm>

#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace gameplay {

void DyeBall_Scaled::OnCreate() {
  DyeBall::OnCreate();
  startScale_ = GetTransform().LocalScale();
}

void DyeBall_Scaled::AfterPush() {
  if (!ActsAsHost()) return;
  const float x = GetTransform().LocalScale().x;
  const bool last = x < kSmallest;
  const float scale = last ? 0.0f : x * kShrink;
  const float duration = last ? 1.0f : 0.2f;
  ScaleTo(scale, duration, last);
  if (ArenaObjectSync* sync = GetComponent<ArenaObjectSync>()) sync->SendScaleTo(scale, duration, last);
}

void DyeBall_Scaled::ScaleTo(float scale, float duration, bool recoverAtEnd) {
  shrink_.Kill();
  engine::Ref<DyeBall_Scaled> self(this);
  shrink_ = tween::Scale(GetTransform(), scale, duration);
  shrink_.OnComplete([self, recoverAtEnd] {
    DyeBall_Scaled* ball = self.Get();
    if (ball != nullptr && recoverAtEnd && ball->ActsAsHost()) ball->RecoverBall();
  });
}

void DyeBall_Scaled::RecoverBall() {
  if (mainGamePlayData != nullptr) {
    auto& balls = mainGamePlayData->balls;
    balls.erase(std::remove_if(balls.begin(), balls.end(),
                               [this](const engine::Ref<utility::PoolableObject>& b) { return b.Get() == this; }),
                balls.end());
  }
  Recover();
}

void DyeBall_Scaled::OnRecovery() {
  DyeBall::OnRecovery();
  shrink_.Kill();
  GetTransform().SetLocalScale(startScale_);
}

}  // namespace gameplay
