/*
 * Unlocks a song by coins or by a rewarded advertisement and stores its flags. Coins are settled
 * during the call, while the advertisement answers through a callback that ends in Unlock on
 * success. Both paths save first, then call back, then log, so the caller and the logged count see
 * the song as unlocked.
 */
#include "systems/song/SongStatus.h"

#include "platform/prefs/PrefsBatch.h"
#include "services/ads/AdFactory.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/links/IAnalyticsEvents.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/song/BackgroundMusicSystem.h"

namespace systems {

const PrefsSchema& SongStatus::Schema() {
  // The song data and the system pointers are left out; the song system's Init sets them again
  // after each load.
  static const PrefsSchema schema = PrefsSchemaBuilder<SongStatus>("SongStatus")
                                        .Id("id", &SongStatus::id)
                                        .Field("isUnlock", &SongStatus::isUnlock)
                                        .Field("played", &SongStatus::played)
                                        .Build();
  return schema;
}

void SongStatus::TryToUnlock(UnlockMethod method, Callback onComplete) {
  switch (method) {
    case UnlockMethod::Coin: {
      if (IsUnlock() || currencySystem == nullptr) return;
      if (!currencySystem->VerifyCurrencyEnough(CurrencyType::Coin, data.requireCoin)) return;
      {
        // Holds the coin deduction and the unlock flag together; the inner scope closes the batch
        // before onComplete runs.
        prefs::PrefsBatch batch;
        if (!currencySystem->ConsumeCurrency(CurrencyType::Coin, data.requireCoin)) return;
        isUnlock = true;
        PrefsMapper::Save(*this);
      }
      if (onComplete) onComplete();
      LogUnlockEvent();
      return;
    }
    case UnlockMethod::Ad: {
      // A local copy, because owner lives inside the status itself: the callback must find out
      // whether the song system is alive before it touches self, which points into that system's
      // list.
      engine::Ref<engine::Object> guard = owner;
      SongStatus* self = this;
      services::AdFactory::Instance()->ShowRewardedAds(
          [guard, self, onComplete](services::RewardResult result) {
            if (result != services::RewardResult::Success || !guard) return;
            self->Unlock(onComplete);
          },
          "", "unlocksong_" + data.title + "_" + id);
      return;
    }
    case UnlockMethod::Direct:
      return;
  }
}

void SongStatus::Unlock(Callback onComplete) {
  isUnlock = true;
  PrefsMapper::Save(*this);
  if (onComplete) onComplete();
  LogUnlockEvent();
}

void SongStatus::SetSongPlayed() {
  played = true;
  PrefsMapper::Save(*this);
}

void SongStatus::LogUnlockEvent() const {
  // A status that has not been tied to a song system logs nothing.
  if (velmoraContentReaderSystem == nullptr) return;
  velmoraContentReaderSystem->Analytics().LogVelmoraEvent(
      "LogEventSongAp", {{"SongId", id},
                         {"SongName", data.title},
                         {"SongType", std::string("song_list")},
                         {"Level", std::int32_t{0}},
                         {"ItemSource", std::string("Songlist")},
                         {"Unlock", std::string(data.directUnlock ? "Default" : "Ads")},
                         {"NumAccumulate", velmoraContentReaderSystem->GetUnlockSongCount()}});
}

}  // namespace systems
