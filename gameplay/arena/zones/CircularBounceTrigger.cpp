#include "gameplay/arena/zones/CircularBounceTrigger.h"

#include "gameplay/arena/zones/TriggerSender.h"
#include "gameplay/match/MainGamePlayData.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/scene/ParticleSystem.h"

namespace gameplay {

void CircularBounceTrigger::OnObjectEnter(TriggerSender& sender) {
  if (IsLocalSeat(sender)) MainGamePlayData::ShakeCamera(2.0f, 0.15f, 0.05f);
  if (render::ParticleSystem* effect = effectOnEnter.Get()) effect->Play();
  PlayOuch(sender);
  const engine::Vec3 from = transformCache().Position();
  const engine::Vec3 at = sender.GetTransform().Position();
  // Normalising a zero vector gives zero: a player at the centre gets no push.
  const engine::Vec3 away = engine::Vec3{at.x - from.x, 0.0f, at.z - from.z}.Normalized();
  if (physics::RigidBody* body = sender.rigidBody()) body->AddForce(away * bounceForce, forceMode);
}

}  // namespace gameplay
