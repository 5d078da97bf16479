/*
 * Finds a chest by id, draws each of its prize slots independently, and hands the full list of
 * winnings to the currency system before any trail is spawned. A random-skill prize becomes a
 * concrete card currency through the skill system during the draw. OpenChest needs InjectMembers
 * to have supplied the currency system, while the skill system is needed only when a random-skill
 * slot wins.
 */
#include "systems/chest/ChestSystem.h"

#include <algorithm>

#include "framework/Injector.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/loop/Engine.h"
#include "platform/prefs/PrefsBatch.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/links/ITrailSpawner.h"
#include "systems/links/NullTrailSpawner.h"
#include "systems/skill/SkillSystem.h"
#include "utility/misc/RandomUtility.h"

namespace systems {
namespace {

int Draw(int min, int max) { return engine::CurrentEngine().GetRandom().Range(min, max); }

}  // namespace

// The spawner is set from construction on, so OpenChest can use it without a null check even when
// none is injected.
ChestSystem::ChestSystem() : trailSpawner(&NullTrailSpawner::Instance()) {}

ChestSystem::ChestSystem(const ChestSystemContent& content) : ChestSystem() {
  fallbackAmount = content.fallbackAmount;
  chestSettings = content.chestSettings;
}

// The copy has no currency or skill system and is not initialised, so it needs its own
// InjectMembers before it can open a chest.
ChestSystem::ChestSystem(const ChestSystem& other)
    : Cloneable(other),
      fallbackAmount(other.fallbackAmount),
      chestSettings(other.chestSettings),
      trailSpawner(&NullTrailSpawner::Instance()) {}

void ChestSystem::InjectMembers(framework::Injector& inject) {
  inject(currencySystem);
  inject(skillSystem);
  inject(trailSpawner);
}

std::vector<CurrencyUsageData> ChestSystem::OpenChest(const std::string& settingId) {
  const ChestSetting* setting = nullptr;
  for (const ChestSetting& s : chestSettings) {
    if (s.Id == settingId) {
      setting = &s;
      break;
    }
  }
  if (setting == nullptr) throw engine::Error("Not found the chest");
  if (currencySystem == nullptr) throw engine::Error("ChestSystem has no CurrencySystem");

  // Winnings are only gathered in the loop and added after it, so an exception from a later slot
  // leaves the amounts as they were.
  std::vector<CurrencyUsageData> won;
  for (const ChestPrize& slot : setting->chestPrizes) {
    const int roll = Draw(0, 100);
    // With a rate of 30 the rolls 0 to 29 win and 30 to 99 pay fallback coins; a rate of 0 never
    // wins and 100 always does.
    if (roll < slot.rate) {
      const CurrencyType type = GetCurrencyType(slot.prize);
      won.push_back({type, Draw(slot.range.x, slot.range.y)});
    } else {
      won.push_back({CurrencyType::Coin, Draw(fallbackAmount.x, fallbackAmount.y)});
    }
  }
  {
    // The inner block ends the batch before the trail code runs, so the winnings do not wait on
    // the visuals.
    prefs::PrefsBatch batch;
    currencySystem->BatchAddCurrency(won);
  }
  const engine::Vec2 screen = trailSpawner->ScreenSize();
  const engine::Vec3 from(0.5f * screen.x, 0.5f * screen.y, 0.0f);
  const engine::Vec3 to(0.1f * screen.x, 0.1f * screen.y, 0.0f);
  for (const CurrencyUsageData& usage : won) {
    const SpriteRef icon = currencySystem->GetCurrencyData(usage.type).Icon;
    // A prize of 500 coins flies 50 trails and one of 8 flies 8; zero or less flies none.
    const int trails = std::clamp(usage.amount, 0, kMaxTrails);
    for (int i = 0; i < trails; ++i) trailSpawner->SpawnCurrencyTrail(from, to, icon);
  }
  return won;
}

CurrencyType ChestSystem::GetCurrencyType(PrizeType prize) {
  switch (prize) {
    case PrizeType::Currency_IAP:
      return CurrencyType::IAP;
    case PrizeType::Currency_Coin:
      return CurrencyType::Coin;
    case PrizeType::Currency_Key:
      return CurrencyType::Key;
    // Both prizes ask for a random skill and differ only in the flag passed: true for
    // Currency_Skill_Random, false for RandomSkill.
    case PrizeType::Currency_Skill_Random:
    case PrizeType::RandomSkill:
      if (skillSystem == nullptr) throw engine::Error("ChestSystem has no SkillSystem");
      return skillSystem->GetRandomSkillData(prize == PrizeType::Currency_Skill_Random).currency;
  }
  // Reached only by a value that no case names.
  return CurrencyType::Coin;
}

std::string ChestSystem::GenerateChestInstanceId(const std::string& suffix) {
  std::string id = suffix.empty() ? std::string() : suffix + "_";
  return id + utility::RandomUtility::GetRandomString(10);
}

}  // namespace systems
