#include "systems/keyprize/KeyPrizeStatus.h"

#include <algorithm>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/loop/Engine.h"
#include "systems/keyprize/KeyPrizeSystem.h"
#include "systems/persistence/EnumFieldHandler.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/player/PlayerSystem.h"
#include "systems/skill/SkillSystem.h"
#include "utility/misc/RandomUtility.h"

namespace systems {

const PrefsSchema& KeyPrizeStatus::Schema() {
  // The system pointers are not part of the schema, so they have to be set again after each load.
  static const PrefsSchema schema = PrefsSchemaBuilder<KeyPrizeStatus>("KeyPrizeStatus")
                                        .Field("currentBigPrizeId", &KeyPrizeStatus::currentBigPrizeId)
                                        .Field("currentBestPrizePosition", &KeyPrizeStatus::currentBestPrizePosition)
                                        .Field("alreadyOpenedPrize", &KeyPrizeStatus::alreadyOpenedPrize)
                                        .Build();
  return schema;
}

void KeyPrizeStatus::AddDrawResult(std::int32_t position) {
  // Duplicates are not checked here: a repeated position would raise the count IsBigPrize relies
  // on, so DrawSinglePrize asks IsPositionDrawed first.
  alreadyOpenedPrize.push_back(position);
  PrefsMapper::Save(*this);
}

void KeyPrizeStatus::ResetDrawResult() {
  alreadyOpenedPrize.clear();
  PrefsMapper::Save(*this);
}

bool KeyPrizeStatus::IsPositionDrawed(std::int32_t position) const {
  return std::find(alreadyOpenedPrize.begin(), alreadyOpenedPrize.end(), position) != alreadyOpenedPrize.end();
}

bool KeyPrizeStatus::IsBigPrize() const {
  // With currentBestPrizePosition 4 this is true at five openings. The 64-bit casts keep the + 1
  // from overflowing.
  return static_cast<std::int64_t>(alreadyOpenedPrize.size()) == static_cast<std::int64_t>(currentBestPrizePosition) + 1;
}

bool KeyPrizeStatus::IsAllSkinPrizeDone() const { return playerSystem != nullptr && playerSystem->IsAllSkinUnlocked(); }

void KeyPrizeStatus::DrawBigPrize() {
  if (playerSystem == nullptr || keyPrizeSystem == nullptr || skillSystem == nullptr) {
    throw engine::Error("KeyPrizeStatus is not attached to its systems");
  }
  if (playerSystem->IsAllSkinUnlocked() ||
      engine::CurrentEngine().GetRandom().Range(0, 100) < KeyPrizeSystem::kSkillPrizeChance) {
    currentBigPrizeId = EnumFieldHandler<SkillType>::Format(skillSystem->GetRandomSkillData(false).id);
  } else {
    currentBigPrizeId = playerSystem->GetRandomOneNotUnlockSkin();
  }
}

void KeyPrizeStatus::ResetPrize() {
  DrawBigPrize();
  std::vector<std::int32_t>& weights = keyPrizeSystem->bigPrizeWeight;
  utility::RandomUtility::Shuffle(weights);
  currentBestPrizePosition = weights.empty() ? 0 : weights.front();
  PrefsMapper::Save(*this);
}

void KeyPrizeStatus::UnlockPrize() {
  if (playerSystem == nullptr) return;
  if (SkinStatus* skin = playerSystem->GetSkinStatus(currentBigPrizeId)) skin->DirectUnlock();
}

}  // namespace systems
