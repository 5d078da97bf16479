/*
 * Gives rules objects a place to keep the match controller and the application, filled either
 * through the setters or by injection. The match hooks are redeclared pure, so a concrete rules
 * asset must still supply them.
 */
#pragma once
// Abstract data-asset base of rules objects: holds the two injected references.
#include "framework/IGamePlayData.h"
#include "framework/IInjectable.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/core/Ref.h"

namespace framework {

class AssetGamePlayData : public engine::DataAsset, public IGamePlayData, public IInjectable {
 public:
  GamePlayController* gamePlayController() const override { return gamePlayController_; }
  void set_gamePlayController(GamePlayController* controller) override { gamePlayController_ = controller; }
  ApplicationController* applicationController() const override;
  void set_applicationController(ApplicationController* application) override;

  // An override in a derived class has to call this one first, or injection no longer fills the
  // two references below.
  void InjectMembers(Injector& inject) override;

  void Init() override = 0;
  void OnEnterLobby() override = 0;
  void OnGameValueReset() override = 0;
  engine::Routine OnEnterGame() override = 0;
  engine::Routine GamePlay() override = 0;
  void OnLeaveGame() override = 0;
  void OnGameSuccess() override = 0;
  void OnGameLose() override = 0;
  engine::Routine GameResult() override = 0;
  void OnGameEnd() override = 0;
  void OnGameFaild() override = 0;
  engine::Task<bool> OnContinueFlow() override = 0;
  bool IsContinueAvailable() const override = 0;
  void OnContinue() override = 0;
  void OnGUI() override = 0;

 protected:
  AssetGamePlayData() = default;
  // A copy starts with the same two references as its source until they are set or injected again.
  AssetGamePlayData(const AssetGamePlayData&) = default;

 private:
  // Not owned: the application object holds the controller in a unique_ptr, so this pointer does
  // not become null when that controller is destroyed.
  GamePlayController* gamePlayController_ = nullptr;
  engine::Ref<ApplicationController> applicationController_;
};

}  // namespace framework
