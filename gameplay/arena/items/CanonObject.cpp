#include "gameplay/arena/items/CanonObject.h"

#include "gameplay/arena/dye/Canon.h"
#include "platform/engine/scene/Transform.h"

namespace gameplay {

void CanonObject::DoBonus(int playerIndex, systems::ColorType tmpColor) {
  utility::PoolableObject* spawned = SpawnOnServer(canonTemplate, GetTransform().Position(), RotationOf(playerIndex));
  if (auto* canon = spawned != nullptr ? spawned->GetComponent<Canon>() : nullptr) canon->Setup(playerIndex, tmpColor);
  DefaultDoBonus(playerIndex, tmpColor);
}

}  // namespace gameplay
