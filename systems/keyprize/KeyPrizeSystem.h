#pragma once
// The key chest: a turn of keys bought with coins or the premium currency, then up to nine chests opened
// one key each. Eight openings give small currency prizes; the opening whose count matches a hidden,
// weighted position gives the turn's big prize, a face skin or a stack of skill cards. A rewarded
// advertisement gives three keys. Each compound step is one commit.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "services/ads/RewardResult.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/CurrencyType.h"
#include "systems/enums/SkillType.h"
#include "systems/keyprize/DrawPrizeResult.h"
#include "systems/keyprize/DrawResult.h"
#include "systems/keyprize/KeyPrizeStatus.h"
#include "systems/keyprize/KeyPrizeSystemContent.h"
#include "systems/keyprize/PrizePreset.h"

namespace systems {

class CurrencySystem;
class IOverlayPages;
class PlayerSystem;
class SkillSystem;

class KeyPrizeSystem : public engine::Cloneable<KeyPrizeSystem, framework::AssetLifeCycle> {
 public:
  using PrizePreset = systems::PrizePreset;
  using DrawResult = systems::DrawResult;
  using KeyPrizeStatus = systems::KeyPrizeStatus;

  static constexpr std::int32_t kChestCount = 9;
  static constexpr int kSkillPrizeChance = 60;
  static constexpr std::int32_t kCoinDrawKeys = 3;
  static constexpr std::int32_t kIapDrawKeys = 9;
  static constexpr std::int32_t kAdKeys = 3;

  KeyPrizeSystem();
  explicit KeyPrizeSystem(const KeyPrizeSystemContent& content);
  // Copies the editor data only.
  KeyPrizeSystem(const KeyPrizeSystem& other);

  // Editor data.
  std::vector<std::int32_t> bigPrizeWeight;  // opening counts minus one
  std::vector<PrizePreset> prizePresets;
  std::int32_t prizeBiggestCoin = 300;  // read by nothing
  std::int32_t coinDrawPrice = 1000;
  std::int32_t iapDrawPrice = 100;
  SpriteRef coinDrawIcon;
  SpriteRef iapDrawIcon;
  std::int32_t finalBigPrizeAmount = 100;

  // Injected.
  PlayerSystem* playerSystem = nullptr;
  CurrencySystem* currencySystem = nullptr;
  SkillSystem* skillSystem = nullptr;
  IOverlayPages* overlayPages;

  void InjectMembers(framework::Injector& inject) override;
  // Loads the status and draws a new big prize while the stored one is not available.
  void Init() override;

  // The overlay page "KeyChest".
  void EnterPrizeView();
  bool VerifyCoinDrawAvailable();
  bool VerifyIAPDrawAvailable();
  // Coin or IAP with enough of it: the big prize renewed when not available, all chests closed, the
  // price consumed and the keys added, in one commit. Otherwise false with nothing changed.
  bool StartDrawPrize(CurrencyType currency);
  // Opens the chest at `position` (0..8) for one key, in one commit. Faild, spending nothing, for an
  // open or invalid position, fewer than nine presets or no key. When the big prize is due but no longer
  // available (its skin was unlocked elsewhere), a new one is drawn, stored and paid instead.
  DrawPrizeResult DrawSinglePrize(std::int32_t position);
  void EndDrawPrize() { currentPrizes.clear(); }
  // After an opening: a new big prize and all chests closed, in one commit.
  void CheckRequiredReset();
  bool IsAllPrizeDone() const;
  bool IsPositionDrawed(std::int32_t position) const { return keyPrizeStatus.IsPositionDrawed(position); }
  // The card currency's icon of a skill prize, or the skin in the player's colour; none when missing.
  SpriteRef GetCurrentBigPrizeIcon();
  // finalBigPrizeAmount for skill cards, -1 for a skin.
  std::int32_t GetCurrentBigPrizeAmount() const;
  // A rewarded advertisement: three keys on Success, then the callback with the result.
  void WatchAd(std::function<void(services::RewardResult)> onFinish);
  // A skill name other than NoSkill always is; a skin only while it exists and is locked.
  bool IsBigPrizeAvailable(const std::string& id);
  // The skill an id names, if it names one.
  static std::optional<SkillType> IsBigPrizeSkill(const std::string& id);

  const KeyPrizeStatus& GetKeyPrizeStatus() const { return keyPrizeStatus; }
  const std::vector<PrizePreset>& CurrentPrizes() const { return currentPrizes; }

 private:
  static DrawPrizeResult Failed() { return {}; }
  // Calls `draw` until the big prize is available, at most a hundred times; false (logged) when it is not.
  bool DrawUntilAvailable(const std::function<void()>& draw);

  KeyPrizeStatus keyPrizeStatus;
  std::vector<PrizePreset> currentPrizes;
};

}  // namespace systems
