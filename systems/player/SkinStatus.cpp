/*
 * Unlocks one face skin and saves the result at once. TryToUnlock picks the way from the skin's
 * table entry: coins settle the matter within the call, an advertisement settles it later through
 * a callback that ends in Unlock. onComplete runs only after a successful unlock, so a caller
 * hears nothing of a refusal.
 */
#include "systems/player/SkinStatus.h"

#include "platform/prefs/PrefsBatch.h"
#include "services/ads/AdFactory.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/persistence/PrefsMapper.h"

namespace systems {

const PrefsSchema& SkinStatus::Schema() {
  static const PrefsSchema schema = SchemaOf<SkinStatus>("SkinStatus");
  return schema;
}

void SkinStatus::Unlock(Callback onComplete) {
  isUnlock = true;
  PrefsMapper::Save(*this);
  if (onComplete) onComplete();
}

void SkinStatus::DirectUnlock() {
  isUnlock = true;
  PrefsMapper::Save(*this);
}

void SkinStatus::TryToUnlock(Callback onComplete) {
  switch (data.unlockMethod) {
    case UnlockMethod::Coin: {
      if (IsUnlock() || currencySystem == nullptr) return;
      if (!currencySystem->VerifyCurrencyEnough(CurrencyType::Coin, data.requireCoin)) return;
      {
        // The inner scope closes the batch before onComplete runs, so the callback finds the
        // payment and the unlock already committed.
        prefs::PrefsBatch batch;
        if (!currencySystem->ConsumeCurrency(CurrencyType::Coin, data.requireCoin)) return;
        isUnlock = true;
        PrefsMapper::Save(*this);
      }
      if (onComplete) onComplete();
      return;
    }
    case UnlockMethod::Ad: {
      // The answer can arrive after the owner is gone. self points into the owner's list, so guard
      // is tested before self is used; a status without an owner ignores the answer.
      engine::Ref<engine::Object> guard = owner;
      SkinStatus* self = this;
      services::AdFactory::Instance()->ShowRewardedAds(
          [guard, self, onComplete](services::RewardResult result) {
            if (result != services::RewardResult::Success || !guard) return;
            self->Unlock(onComplete);
          },
          "", "unlockskin_none_none");
      return;
    }
    case UnlockMethod::Direct:
      return;
  }
}

}  // namespace systems
