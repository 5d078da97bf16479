#include "gameplay/arena/zones/BounceForceTrigger.h"

#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/zones/TriggerSender.h"
#include "gameplay/match/MainGamePlayData.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/tween/TweenComponent.h"

namespace gameplay {

void BounceForceTrigger::OnObjectEnter(TriggerSender& sender) {
  if (isOnlyEffectPlayer && !sender.CompareTag(TagDefine::Player)) return;
  PlayOuch(sender);
  if (IsLocalSeat(sender)) MainGamePlayData::ShakeCamera(2.0f, 0.15f, 0.05f);
  if (physics::RigidBody* body = sender.rigidBody()) body->AddForce(forceToAdd, forceMode);
  if (render::ParticleSystem* effect = effectOnEnter.Get()) effect->Play();
  if (!tweensFound_) {
    tweensFound_ = true;
    for (tween::TweenComponent* t : GetNode().GetComponentsInChildren<tween::TweenComponent>(true)) tweens.emplace_back(t);
  }
  for (const auto& ref : tweens) {
    tween::TweenComponent* t = ref.Get();
    if (t == nullptr) continue;
    if (t->IsPlaying()) {
      t->Restart();
    } else {
      t->Play();
    }
  }
}

}  // namespace gameplay
