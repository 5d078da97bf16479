#include "gameplay/arena/items/CoinObject.h"

#include "gameplay/match/MainGamePlayData.h"

namespace gameplay {

void CoinObject::DoBonus(int playerIndex, systems::ColorType tmpColor) {
  if (playerIndex == LocalSeat() && mainGamePlayData != nullptr) mainGamePlayData->AddCoin(1.0f);
  DefaultDoBonus(playerIndex, tmpColor);
}

}  // namespace gameplay
