#include "systems/keyprize/KeyPrizeSystem.h"

#include "framework/Injector.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/prefs/PrefsBatch.h"
#include "services/ads/AdFactory.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/links/IOverlayPages.h"
#include "systems/links/NullOverlayPages.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/player/PlayerSystem.h"
#include "systems/skill/SkillSystem.h"
#include "utility/misc/RandomUtility.h"

namespace systems {
namespace {

// Bounds the draws of Init: each one normally gives an available prize at once.
constexpr int kMaxResets = 100;

}  // namespace

KeyPrizeSystem::KeyPrizeSystem() : overlayPages(&NullOverlayPages::Instance()) {}

KeyPrizeSystem::KeyPrizeSystem(const KeyPrizeSystemContent& content) : KeyPrizeSystem() {
  bigPrizeWeight = content.bigPrizeWeight;
  prizePresets = content.prizePresets;
  prizeBiggestCoin = content.prizeBiggestCoin;
  coinDrawPrice = content.coinDrawPrice;
  iapDrawPrice = content.iapDrawPrice;
  coinDrawIcon = content.coinDrawIcon;
  iapDrawIcon = content.iapDrawIcon;
  finalBigPrizeAmount = content.finalBigPrizeAmount;
}

// The injected systems stay null and the status starts empty, so a copy needs its own injection
// and Init. A copied status could carry a keyPrizeSystem pointer to the source object.
KeyPrizeSystem::KeyPrizeSystem(const KeyPrizeSystem& other)
    : Cloneable(other),
      bigPrizeWeight(other.bigPrizeWeight),
      prizePresets(other.prizePresets),
      prizeBiggestCoin(other.prizeBiggestCoin),
      coinDrawPrice(other.coinDrawPrice),
      iapDrawPrice(other.iapDrawPrice),
      coinDrawIcon(other.coinDrawIcon),
      iapDrawIcon(other.iapDrawIcon),
      finalBigPrizeAmount(other.finalBigPrizeAmount),
      overlayPages(&NullOverlayPages::Instance()) {}

void KeyPrizeSystem::InjectMembers(framework::Injector& inject) {
  inject(playerSystem);
  inject(currencySystem);
  inject(skillSystem);
  inject(overlayPages);
}

void KeyPrizeSystem::Init() {
  if (playerSystem == nullptr || currencySystem == nullptr || skillSystem == nullptr) {
    throw engine::Error("KeyPrizeSystem needs PlayerSystem, CurrencySystem and SkillSystem");
  }
  keyPrizeStatus = PrefsMapper::Load<KeyPrizeStatus>();
  keyPrizeStatus.playerSystem = playerSystem;
  keyPrizeStatus.keyPrizeSystem = this;
  keyPrizeStatus.skillSystem = skillSystem;
  DrawUntilAvailable([this] { keyPrizeStatus.ResetPrize(); });
}

bool KeyPrizeSystem::DrawUntilAvailable(const std::function<void()>& draw) {
  for (int i = 0; !IsBigPrizeAvailable(keyPrizeStatus.currentBigPrizeId); ++i) {
    if (i == kMaxResets) {
      engine::Log::Error("KeyPrizeSystem found no available big prize", this);
      return false;
    }
    draw();
  }
  return true;
}

void KeyPrizeSystem::EnterPrizeView() { overlayPages->ShowOverlay("KeyChest"); }

bool KeyPrizeSystem::VerifyCoinDrawAvailable() {
  return currencySystem->VerifyCurrencyEnough(CurrencyType::Coin, coinDrawPrice);
}

bool KeyPrizeSystem::VerifyIAPDrawAvailable() {
  return currencySystem->VerifyCurrencyEnough(CurrencyType::IAP, iapDrawPrice);
}

bool KeyPrizeSystem::StartDrawPrize(CurrencyType currency) {
  // At the default prices, 1000 coins buy 3 keys and 100 of the IAP currency buy 9, enough for all
  // nine chests.
  std::int32_t price = 0;
  std::int32_t keys = 0;
  if (currency == CurrencyType::Coin) {
    if (!VerifyCoinDrawAvailable()) return false;
    price = coinDrawPrice;
    keys = kCoinDrawKeys;
  } else if (currency == CurrencyType::IAP) {
    if (!VerifyIAPDrawAvailable()) return false;
    price = iapDrawPrice;
    keys = kIapDrawKeys;
  } else {
    return false;
  }
  prefs::PrefsBatch batch;
  if (!IsBigPrizeAvailable(keyPrizeStatus.currentBigPrizeId)) keyPrizeStatus.ResetPrize();
  keyPrizeStatus.ResetDrawResult();
  // The price goes first: a turn is never granted without it.
  if (!currencySystem->ConsumeCurrency(currency, price)) return false;
  currencySystem->AddCurrency(CurrencyType::Key, keys);
  return true;
}

DrawPrizeResult KeyPrizeSystem::DrawSinglePrize(std::int32_t position) {
  if (position < 0 || position >= kChestCount) {
    engine::Log::Error("DrawSinglePrize: position " + std::to_string(position) + " is not a chest position (0..8)",
                       this);
    return Failed();
  }
  if (prizePresets.size() < static_cast<std::size_t>(kChestCount)) {
    engine::Log::Error("DrawSinglePrize: " + std::to_string(prizePresets.size()) + " prize presets, a turn needs 9",
                       this);
    return Failed();
  }
  if (keyPrizeStatus.IsPositionDrawed(position) || !currencySystem->VerifyCurrencyEnough(CurrencyType::Key, 1)) {
    return Failed();
  }
  if (currentPrizes.empty()) {
    utility::RandomUtility::Shuffle(prizePresets);
    currentPrizes.assign(prizePresets.begin(), prizePresets.begin() + kChestCount);
  }
  // Everything that can fail is looked up before the key is spent.
  const bool big = static_cast<std::int64_t>(keyPrizeStatus.alreadyOpenedPrize.size()) + 1 ==
                   static_cast<std::int64_t>(keyPrizeStatus.currentBestPrizePosition) + 1;
  if (big && !IsBigPrizeAvailable(keyPrizeStatus.currentBigPrizeId)) {
    // The skin was unlocked elsewhere during the turn: this opening still pays, with a prize drawn now
    // (stored with the opening, in its commit). The position stays.
    const std::string before = keyPrizeStatus.currentBigPrizeId;
    if (!DrawUntilAvailable([this] { keyPrizeStatus.DrawBigPrize(); })) {
      keyPrizeStatus.currentBigPrizeId = before;
      return Failed();
    }
  }
  const std::optional<SkillType> skill = big ? IsBigPrizeSkill(keyPrizeStatus.currentBigPrizeId) : std::nullopt;
  const SkillData* skillData = skill ? &skillSystem->GetSkill(*skill).data : nullptr;

  prefs::PrefsBatch batch;
  keyPrizeStatus.AddDrawResult(position);
  currencySystem->ConsumeCurrency(CurrencyType::Key, 1);
  if (keyPrizeStatus.IsBigPrize()) {
    if (skillData != nullptr) {
      currencySystem->AddCurrency(skillData->currency, finalBigPrizeAmount);
      return {DrawResult::Currency, finalBigPrizeAmount, skillData->icon, true};
    }
    SpriteRef icon = GetCurrentBigPrizeIcon();
    keyPrizeStatus.UnlockPrize();
    return {DrawResult::Skin, 1, icon, true};
  }
  const PrizePreset prize = currentPrizes[static_cast<std::size_t>(position)];
  currencySystem->AddCurrency(prize.type, prize.amount);
  CurrencyStatus* status = currencySystem->GetCurrency(prize.type);
  return {DrawResult::Currency, prize.amount, status != nullptr ? status->Icon() : SpriteRef(), false};
}

// Without an opening the waiting big prize is kept. Otherwise the batch joins the saves of
// ResetPrize and ResetDrawResult.
void KeyPrizeSystem::CheckRequiredReset() {
  if (!keyPrizeStatus.IsDrawing()) return;
  prefs::PrefsBatch batch;
  keyPrizeStatus.ResetPrize();
  keyPrizeStatus.ResetDrawResult();
}

bool KeyPrizeSystem::IsAllPrizeDone() const {
  return keyPrizeStatus.alreadyOpenedPrize.size() >= static_cast<std::size_t>(kChestCount);
}

SpriteRef KeyPrizeSystem::GetCurrentBigPrizeIcon() {
  const std::string& id = keyPrizeStatus.currentBigPrizeId;
  if (const std::optional<SkillType> skill = IsBigPrizeSkill(id)) {
    // A failed lookup costs only the icon: it is logged as a warning and an empty SpriteRef is
    // returned.
    try {
      CurrencyStatus* status = currencySystem->GetCurrency(skillSystem->GetSkill(*skill).data.currency);
      return status != nullptr ? status->Icon() : SpriteRef();
    } catch (const engine::Error& failure) {
      engine::Log::Warning("GetCurrentBigPrizeIcon: " + std::string(failure.what()), this);
      return {};
    }
  }
  const SkinStatus* skin = playerSystem->GetSkinStatus(id);
  if (skin == nullptr) return {};
  return skin->data.sprite.GetSpriteByColor(playerSystem->GetPlayerColor());
}

std::int32_t KeyPrizeSystem::GetCurrentBigPrizeAmount() const {
  return IsBigPrizeSkill(keyPrizeStatus.currentBigPrizeId) ? finalBigPrizeAmount : -1;
}

// The callback may run after the currency system is gone, so it tests an engine::Ref before adding
// keys. onFinish, when set, gets the result in every case, also without success.
void KeyPrizeSystem::WatchAd(std::function<void(services::RewardResult)> onFinish) {
  engine::Ref<CurrencySystem> currency(currencySystem);
  services::AdFactory::Instance()->ShowRewardedAds(
      [currency, onFinish](services::RewardResult result) {
        if (result == services::RewardResult::Success && currency) {
          currency->AddCurrency(CurrencyType::Key, kAdKeys);
        }
        if (onFinish) onFinish(result);
      },
      "", "");
}

bool KeyPrizeSystem::IsBigPrizeAvailable(const std::string& id) {
  if (const std::optional<SkillType> skill = IsBigPrizeSkill(id)) return *skill != SkillType::NoSkill;
  if (keyPrizeStatus.currentBigPrizeId.empty()) return false;
  const SkinStatus* skin = playerSystem->GetSkinStatus(id);
  return skin != nullptr && !skin->IsUnlock();
}

// The match is exact: "Giant" is a skill, while "giant" would be looked up as a skin id.
std::optional<SkillType> KeyPrizeSystem::IsBigPrizeSkill(const std::string& id) { return EnumValue<SkillType>(id); }

}  // namespace systems
