#pragma once
// The operations of a match rules object, as the match controller calls them.
#include "platform/engine/routine/Task.h"

namespace framework {

class ApplicationController;
class GamePlayController;

class IGamePlayData {
 public:
  virtual ~IGamePlayData() = default;

  virtual GamePlayController* gamePlayController() const = 0;
  virtual void set_gamePlayController(GamePlayController* controller) = 0;
  virtual ApplicationController* applicationController() const = 0;
  virtual void set_applicationController(ApplicationController* application) = 0;

  virtual void Init() = 0;
  virtual void OnEnterLobby() = 0;
  virtual void OnGameValueReset() = 0;
  virtual engine::Routine OnEnterGame() = 0;
  virtual engine::Routine GamePlay() = 0;
  virtual void OnLeaveGame() = 0;
  virtual void OnGameSuccess() = 0;
  virtual void OnGameLose() = 0;
  virtual engine::Routine GameResult() = 0;
  virtual void OnGameEnd() = 0;
  virtual void OnGameFaild() = 0;
  // The continue offer; its value says whether the player continues.
  virtual engine::Task<bool> OnContinueFlow() = 0;
  virtual bool IsContinueAvailable() const = 0;
  virtual void OnContinue() = 0;
  virtual void OnGUI() = 0;
};

}  // namespace framework
