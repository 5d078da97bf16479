#pragma once
// Base of the pooled, networked pick-up items. A player's copy that touches one runs its effect on that
// peer; what the effect spawns, only the host spawns, and the item goes back to the pool from the host.
#include "framework/IInjectable.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "systems/data/AssetRefs.h"
#include "systems/enums/ColorType.h"
#include "utility/pool/PoolableObject.h"

namespace engine {
class Template;
}

namespace systems {
class AudioController;
class PlayerSystem;
}  // namespace systems

namespace gameplay {

class GroundBlockController;
class IArenaEffectsLink;
class MainGamePlayData;
class PlayerController;
class RuntimePlayerSystem;

class BonusObject : public engine::Cloneable<BonusObject, utility::PoolableObject>, public framework::IInjectable {
 public:
  static constexpr const char* groundTag = "GroundBlock";
  static constexpr const char* bonusPointTag = "BonusPoint";
  static constexpr float kInkHeight = 2.5f;

  BonusObject();
  // Copies the editor data only.
  BonusObject(const BonusObject& other);

  // Injected
  systems::AudioController* audioController = nullptr;
  MainGamePlayData* mainGamePlayData = nullptr;
  IArenaEffectsLink* arenaEffects;
  GroundBlockController* groundBlockController = nullptr;
  systems::PlayerSystem* playerSystem = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;

  // Editor data
  systems::AudioClipRef sfx;

  void InjectMembers(framework::Injector& inject) override;

  // The item's effect for the player of `seat` in `tmpColor`.
  virtual void DoBonus(int playerIndex, systems::ColorType tmpColor);
  // The shared pick-up effect: the clip for the local seat, the ink, and back to the pool.
  void DefaultDoBonus(int playerIndex, systems::ColorType tmpColor);

 protected:
  void OnCreate() override;
  // The seat this peer plays: its sounds, coins and keys.
  int LocalSeat() const;
  PlayerController* PlayerOf(int seat) const;
  engine::Quat RotationOf(int seat) const;
  // The template's pooled root spawned on the host; null elsewhere or when nothing could be spawned.
  utility::PoolableObject* SpawnOnServer(const engine::Ref<engine::Template>& source, engine::Vec3 position,
                                         engine::Quat rotation) const;
  void Recover();
};

}  // namespace gameplay
