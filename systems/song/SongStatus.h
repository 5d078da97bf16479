#pragma once
// The stored unlock and played flags of one song (entity "SongStatus", id the song id).
#include <functional>
#include <string>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "systems/enums/UnlockMethod.h"

#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"
#include "systems/song/BackgroundMusic.h"

namespace systems {

class BackgroundMusicSystem;
class CurrencySystem;

class SongStatus : public PrefsEntity {
 public:
  using Callback = std::function<void()>;

  std::string id;
  bool isUnlock = false;
  bool played = false;
  BackgroundMusic data;  // copied in at load, not stored
  // Passed in after loading: the registered currency and song systems; the song system's life also
  // guards an advertisement's late answer.
  CurrencySystem* currencySystem = nullptr;
  BackgroundMusicSystem* velmoraContentReaderSystem = nullptr;
  engine::Ref<engine::Object> owner;

  bool IsUnlock() const { return isUnlock || data.directUnlock; }

  // Coin: when the coins cover requireCoin, consumes them and unlocks in one commit; an unlocked song
  // returns at once. Ad: a rewarded advertisement ("unlocksong_" + title + "_" + id), unlocking on
  // Success. Direct: nothing.
  void TryToUnlock(UnlockMethod method, Callback onComplete = nullptr);
  // Sets isUnlock and saves, calls back, then logs "LogEventSongAp".
  void Unlock(Callback onComplete = nullptr);
  void SetSongPlayed();

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }

 private:
  void LogUnlockEvent() const;
};

}  // namespace systems
