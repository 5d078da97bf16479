#pragma once
// A mark on the mini-map: registers with the controller while its node is enabled.
#include "framework/IInjectable.h"
#include "platform/engine/scene/Behaviour.h"

namespace gameplay {

class MiniMapController;

class MiniMapIcon : public engine::Cloneable<MiniMapIcon, engine::Behaviour>, public framework::IInjectable {
 public:
  MiniMapIcon() = default;
  MiniMapIcon(const MiniMapIcon& other) : Cloneable(other), localIconSize(other.localIconSize) {}

  float localIconSize = 1.0f;
  int requestIndex = -1;

  // Injected
  MiniMapController* miniMapController = nullptr;

  void InjectMembers(framework::Injector& inject) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace gameplay
