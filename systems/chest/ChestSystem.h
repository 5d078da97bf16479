#pragma once
// Opens the store's chests: each prize slot of a chest is drawn against its rate, and the currencies won
// are added in one commit and flown to the screen corner.
#include <string>
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "platform/engine/math/Vec2Int.h"
#include "systems/chest/ChestPrize.h"
#include "systems/chest/ChestSetting.h"
#include "systems/chest/ChestSystemContent.h"
#include "systems/currency/CurrencyUsageData.h"
#include "systems/enums/CurrencyType.h"
#include "systems/enums/PrizeType.h"

namespace systems {

class CurrencySystem;
class ITrailSpawner;
class SkillSystem;

class ChestSystem : public engine::Cloneable<ChestSystem, framework::AssetLifeCycle> {
 public:
  using ChestPrize = systems::ChestPrize;
  using ChestSetting = systems::ChestSetting;

  static constexpr int kMaxTrails = 50;

  ChestSystem();
  explicit ChestSystem(const ChestSystemContent& content);
  // Copies the editor data only.
  ChestSystem(const ChestSystem& other);

  // Editor data: the coins of a slot that misses (x inclusive, y exclusive), and the chests.
  engine::Vec2Int fallbackAmount;
  std::vector<ChestSetting> chestSettings;

  // Injected.
  CurrencySystem* currencySystem = nullptr;
  SkillSystem* skillSystem = nullptr;
  ITrailSpawner* trailSpawner;

  void InjectMembers(framework::Injector& inject) override;
  void Init() override { isInit = true; }
  bool IsInit() const { return isInit; }

  const std::vector<ChestSetting>& GetChestSettings() const { return chestSettings; }
  // Throws "Not found the chest" for an unknown id. A slot wins when a 0..99 roll is below its rate.
  // Opening does not charge the chest's price.
  std::vector<CurrencyUsageData> OpenChest(const std::string& settingId);
  // The currency a prize pays in; a random skill's cards for the random-skill prizes, else coins.
  CurrencyType GetCurrencyType(PrizeType prize);
  // The suffix and "_" (when not empty), then ten random hexadecimal digits.
  static std::string GenerateChestInstanceId(const std::string& suffix);

 private:
  bool isInit = false;
};

}  // namespace systems
