#pragma once
// Base of the game systems that are data assets configured on the application object; only their
// run-time clones are used.
#include "framework/IApplicationLifeCycle.h"
#include "framework/IInjectable.h"
#include "platform/engine/asset/DataAsset.h"

namespace framework {

class AssetLifeCycle : public engine::DataAsset, public IApplicationLifeCycle, public IInjectable {
 public:
  void Init() override = 0;
  void OnApplicationUpdate() override {}
  void OnEnterLobby() override {}
  void OnGamePlayUpdate() override {}
  void OnUnPauseGamePlayUpdate() override {}
  void InjectMembers(Injector& /*inject*/) override {}

 protected:
  AssetLifeCycle() = default;
  AssetLifeCycle(const AssetLifeCycle&) = default;
};

}  // namespace framework
