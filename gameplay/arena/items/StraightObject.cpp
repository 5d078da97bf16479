#include "gameplay/arena/items/StraightObject.h"

#include "gameplay/arena/dye/DyeMoven.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/scene/Transform.h"

namespace gameplay {

void StraightObject::DoBonus(int playerIndex, systems::ColorType tmpColor) {
  if (isActive) return;
  isActive = true;
  PlayerController* player = PlayerOf(playerIndex);
  const engine::Vec3 heading = player != nullptr ? player->GetTransform().Forward() : engine::Vec3::Forward();
  const engine::Vec3 direction = GetTransform().TransformVector(heading);
  utility::PoolableObject* blob = SpawnOnServer(
      template_, GetTransform().Position() + engine::Vec3(0.0f, kDropHeight, 0.0f), engine::Quat::Identity());
  if (auto* moven = blob != nullptr ? blob->GetComponent<DyeMoven>() : nullptr) {
    const float size = player != nullptr && player->IsGiant() ? kGiantSize : kSize;
    moven->SetDirectionAndSize(direction, {size, size, size});
    moven->Setup(playerIndex, tmpColor);
  }
  DefaultDoBonus(playerIndex, tmpColor);
}

}  // namespace gameplay
