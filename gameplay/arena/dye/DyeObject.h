#pragma once
// Base of the pooled, networked arena objects other than players that paint or reset ground cells. Only
// an object set up since its last reuse paints; since painting acts on the host only, the host's copy
// decides. It ages by the game clock and, past a positive lifetime, goes back to the network pool.
// Setup also shows the object (particles, materials, tweens) and shares that view with the guests'
// copies through ArenaObjectSync; they show it without ever being set up.
#include "framework/IInjectable.h"
#include "gameplay/arena/ArenaObjectSync.h"
#include "platform/engine/core/Ref.h"
#include "platform/physics/ContactListener.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/DyeLayer.h"
#include "utility/pool/PoolableObject.h"

namespace systems {
class AudioController;
class BackgroundMusicSystem;
}  // namespace systems

namespace gameplay {

class ColorObjectPicker;
class GroundBlockController;
class MainGamePlayData;

class DyeObject : public engine::Cloneable<DyeObject, utility::PoolableObject>,
                  public physics::ContactListener,
                  public framework::IInjectable {
 public:
  // The smallest scale a hidden object spawns at: the network refuses a spawn at scale 0.
  static constexpr float kSpawnScale = 0.001f;

  DyeObject() = default;
  // Copies the editor data only.
  DyeObject(const DyeObject& other)
      : Cloneable(other), layer(other.layer), colorPicker(other.colorPicker), diedTimes(other.diedTimes) {}

  // Injected
  GroundBlockController* groundBlockController = nullptr;
  MainGamePlayData* mainGamePlayData = nullptr;
  systems::BackgroundMusicSystem* velmoraSystem = nullptr;
  systems::AudioController* audioController = nullptr;

  // Editor data
  systems::DyeLayer layer = systems::DyeLayer::DyeObject;
  engine::Ref<ColorObjectPicker> colorPicker;
  float diedTimes = 1.0f;  // seconds; 0 or less: unlimited

  int playerIndex = 0;
  systems::ColorType color = systems::ColorType::NoColor;
  bool isInit = false;
  float currentTime = 0.0f;

  void InjectMembers(framework::Injector& inject) override;
  // Stores both, marks it set up and restarts its age; then shows it here and on the guests.
  virtual void Setup(int seat, systems::ColorType paint);
  // A guest's copy: shows what the host's Setup showed, and stays not set up.
  void ReceiveView(const DyeView& view);

  void OnGridCellBegin(const physics::GridCell& cell) override;
  void OnTriggerBegin(physics::Collider& other) override;
  void OnRecovery() override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  // To the network pool, which acts on the host and removes it everywhere.
  void Recover();
  // What this kind shows after Setup, and how a guest takes it back into its members.
  virtual DyeView MakeView() const;
  virtual void TakeView(const DyeView& view);
  // The visual half of Setup, from the members.
  virtual void ShowView() {}
  // Plays the colour's effect of the picker, when there is a picker.
  void PlayColorParticle();
  // Not a guest's copy: the host's, or one without a network.
  bool ActsAsHost() const { return !ArenaObjectSync::IsGuestCopy(*this); }
};

}  // namespace gameplay
