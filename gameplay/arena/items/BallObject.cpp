#include "gameplay/arena/items/BallObject.h"

#include "platform/engine/scene/Transform.h"

namespace gameplay {

void BallObject::DoBonus(int playerIndex, systems::ColorType tmpColor) {
  const engine::Vec3 at = GetTransform().Position();
  SpawnOnServer(ballTemplate, {at.x, kDropHeight, at.z}, RotationOf(playerIndex));
  DefaultDoBonus(playerIndex, tmpColor);
}

}  // namespace gameplay
