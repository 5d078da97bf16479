#include "gameplay/arena/items/BombObject.h"

#include "gameplay/arena/dye/DyeHitPlayer.h"
#include "gameplay/arena/dye/DyeScale.h"
#include "platform/engine/scene/Transform.h"

namespace gameplay {

void BombObject::DoBonus(int playerIndex, systems::ColorType tmpColor) {
  utility::PoolableObject* blob = SpawnOnServer(
      template_, GetTransform().Position() + engine::Vec3(0.0f, kDropHeight, 0.0f), engine::Quat::Identity());
  if (auto* scale = blob != nullptr ? blob->GetComponent<DyeScale>() : nullptr) {
    scale->SetTargetSize({radius, radius, radius}, duration, tween::Ease::OutQuint);
    scale->Setup(playerIndex, tmpColor);
  }
  DefaultDoBonus(playerIndex, tmpColor);
  if (auto* hit = blob != nullptr ? blob->GetComponent<DyeHitPlayer>() : nullptr) hit->color = tmpColor;
}

}  // namespace gameplay
