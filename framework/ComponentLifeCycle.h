/*
 * Lets a scene component take part in the application's hook calls and in injection. A concrete
 * system must supply Init, while the other hooks and InjectMembers do nothing unless overridden.
 */
#pragma once
// Base of the game systems that are scene components.
#include "framework/IApplicationLifeCycle.h"
#include "framework/IInjectable.h"
#include "platform/engine/scene/Behaviour.h"

namespace framework {

class ComponentLifeCycle : public engine::Behaviour, public IApplicationLifeCycle, public IInjectable {
 public:
  void Init() override = 0;
  void OnApplicationUpdate() override {}
  void OnEnterLobby() override {}
  void OnGamePlayUpdate() override {}
  void OnUnPauseGamePlayUpdate() override {}
  void InjectMembers(Injector& /*inject*/) override {}

 protected:
  ComponentLifeCycle() = default;
  ComponentLifeCycle(const ComponentLifeCycle&) = default;
};

}  // namespace framework
