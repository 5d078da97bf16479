#pragma once
// Base of the arena's trigger zones: a player's TriggerSender hands it the player's enter, stay and leave
// of its "Triggerable" collider. Each reaction does nothing unless a zone supplies it.
#include "framework/IInjectable.h"
#include "utility/pool/TransformCacheBase.h"

namespace systems {
class AudioController;
class TextEffectSystem;
}  // namespace systems

namespace gameplay {

class RuntimePlayerSystem;
class TriggerSender;

class TriggerableBase : public engine::Cloneable<TriggerableBase, utility::TransformCacheBase>,
                        public framework::IInjectable {
 public:
  TriggerableBase() = default;
  TriggerableBase(const TriggerableBase& other) : Cloneable(other) {}

  // Injected
  systems::TextEffectSystem* textEffectSystem = nullptr;
  systems::AudioController* audioController = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;

  void InjectMembers(framework::Injector& inject) override;

  virtual void OnObjectEnter(TriggerSender& /*sender*/) {}
  virtual void OnObjectStay(TriggerSender& /*sender*/) {}
  virtual void OnObjectExit(TriggerSender& /*sender*/) {}

 protected:
  void OnCreate() override;
  // Whether the sender is this peer's own player (seat 0 without a player registry).
  bool IsLocalSeat(const TriggerSender& sender) const;
  // "Ouch" over the sender, a little to one side.
  void PlayOuch(const TriggerSender& sender);
};

}  // namespace gameplay
