#pragma once
// The stored unlock of one face skin. Its two record classes, EyeStatus and MouthStatus, add nothing
// but their class name, under which they are stored.
#include <functional>
#include <string>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"

#include "systems/enums/UnlockMethod.h"
#include "systems/persistence/PrefsEntity.h"
#include "systems/persistence/PrefsSchema.h"
#include "systems/player/FaceSpriteData.h"

namespace systems {

class CurrencySystem;

class SkinStatus : public PrefsEntity {
 public:
  using Callback = std::function<void()>;

  std::string Id;  // entity id: the skin id
  bool isUnlock = false;
  FaceSpriteData data;  // copied in at load, not stored
  // Passed in after loading: the coins of a coin unlock, and the system that holds this status, whose
  // life guards an advertisement's late answer.
  CurrencySystem* currencySystem = nullptr;
  engine::Ref<engine::Object> owner;

  bool IsUnlock() const { return isUnlock || data.unlockMethod == UnlockMethod::Direct; }

  // Sets isUnlock and saves, then calls back.
  void Unlock(Callback onComplete = nullptr);
  void DirectUnlock();
  // Coin: when the coins cover requireCoin, consumes them and unlocks in one commit, then calls back;
  // an unlocked skin returns at once. Ad: a rewarded advertisement ("unlockskin_none_none"), unlocking
  // on Success. Direct: nothing.
  void TryToUnlock(Callback onComplete = nullptr);

  static const PrefsSchema& Schema();
  const PrefsSchema& GetPrefsSchema() const override { return Schema(); }

 protected:
  // The members of a skin status under the record class's name.
  template <class T>
  static PrefsSchema SchemaOf(std::string className) {
    return PrefsSchemaBuilder<T>(std::move(className))
        .Id("Id", &SkinStatus::Id)
        .Field("isUnlock", &SkinStatus::isUnlock)
        .Build();
  }
};

}  // namespace systems
