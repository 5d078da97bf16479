/*
 * Works out whether a skill can rise a level and carries the rise out. The skill system supplies
 * the cost for the current level and the currency system the amounts held, so both must be
 * attached first; without them the queries give fallback values and LevelUp refuses.
 */
#include "systems/skill/SkillStatus.h"

#include "platform/prefs/PrefsBatch.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/skill/SkillSystem.h"

namespace systems {

const PrefsSchema& SkillStatus::Schema() {
  static const PrefsSchema schema =
      PrefsSchemaBuilder<SkillStatus>("SkillStatus").Id("id", &SkillStatus::id).Field("level", &SkillStatus::level).Build();
  return schema;
}

float SkillStatus::Progress() const {
  if (skillSystem == nullptr || currencySystem == nullptr) return 0.0f;
  const std::int32_t needed = skillSystem->GetLevelUpSkillRequire(level);
  // This covers the -1 given past the cost table and also keeps a zero cost out of the division.
  // The ratio is not capped: 15 cards held of 10 needed gives 1.5.
  if (needed <= 0) return 1.0f;
  return static_cast<float>(currencySystem->Amount(data.currency)) / static_cast<float>(needed);
}

std::string SkillStatus::ProgressText() const {
  const std::int32_t held = currencySystem != nullptr ? currencySystem->Amount(data.currency) : 0;
  const std::int32_t needed = skillSystem != nullptr ? skillSystem->GetLevelUpSkillRequire(level) : -1;
  return std::to_string(held) + "/" + std::to_string(needed);
}

bool SkillStatus::IsLevelUpAvailable() const {
  if (type == SkillType::NoSkill || skillSystem == nullptr || currencySystem == nullptr) return false;
  // Levels count from 0: with 5 rows, level 3 can still rise to 4, and level 4 is the last.
  if (level < 0 || level + 1 >= MaxLevel()) return false;
  const std::int32_t cards = skillSystem->GetLevelUpSkillRequire(level);
  const std::int32_t coins = skillSystem->GetLevelUpCoinRequire(level);
  if (cards < 0 || coins < 0) return false;
  return currencySystem->VerifyCurrencyEnough(data.currency, cards) &&
         currencySystem->VerifyCurrencyEnough(CurrencyType::Coin, coins);
}

bool SkillStatus::LevelUp() {
  if (!IsLevelUpAvailable()) return false;
  // Costs are indexed by the level being left, so they are read before it changes: a rise from 2
  // to 3 pays entry 2.
  const std::int32_t cards = skillSystem->GetLevelUpSkillRequire(level);
  const std::int32_t coins = skillSystem->GetLevelUpCoinRequire(level);
  prefs::PrefsBatch batch;
  level += 1;
  currencySystem->ConsumeCurrency(data.currency, cards);
  currencySystem->ConsumeCurrency(CurrencyType::Coin, coins);
  PrefsMapper::Save(*this);
  return true;
}

}  // namespace systems
