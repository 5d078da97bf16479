#include "gameplay/arena/items/KeyObject.h"

#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/match/MainGamePlayData.h"

namespace gameplay {

void KeyObject::DoBonus(int playerIndex, systems::ColorType tmpColor) {
  if (playerIndex == LocalSeat()) {
    if (mainGamePlayData != nullptr) mainGamePlayData->AddKey(1.0f);
    if (groundBlockController != nullptr) groundBlockController->CleanKeyGenerator();
  }
  DefaultDoBonus(playerIndex, tmpColor);
}

}  // namespace gameplay
