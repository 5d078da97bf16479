#pragma once
// The match controller: drives one match of the rules object from its entry through its play, its end
// and its result, and holds the match's flags and per-frame executors.
#include <memory>

#include "framework/IGamePlayData.h"
#include "platform/engine/routine/Executor.h"
#include "platform/engine/routine/RoutineRunner.h"

namespace framework {

class ApplicationController;

class GamePlayController {
 public:
  GamePlayController(ApplicationController* applicationController, IGamePlayData* gamePlayData);
  virtual ~GamePlayController();
  GamePlayController(const GamePlayController&) = delete;
  GamePlayController& operator=(const GamePlayController&) = delete;

  IGamePlayData* currentGamePlayData;
  ApplicationController* _applicationController;

  bool isGaming = false;
  bool isPause = false;
  bool isContinueing = false;
  bool isQuiting = false;
  bool isFailed = false;
  bool alreadyContinue = false;
  std::shared_ptr<engine::RoutineRunner> gameResultRoutine;
  bool isInResult() const { return gameResultRoutine != nullptr && !gameResultRoutine->Finished(); }

  engine::Executor gamePlayUpdateExecuter;
  engine::Executor gamePlayUnpauseUpdateExecuter;

  void Init();
  void OnEnterLobby();
  IGamePlayData* GetGamePlayData() const { return currentGamePlayData; }
  template <class T>
  T* GetGamePlayData() const {
    return dynamic_cast<T*>(currentGamePlayData);
  }

  // Resets the match flags, calls OnGameValueReset, installs the two runners and returns the match executor.
  std::shared_ptr<engine::Executor> GamePlayControllerCoreLoop(std::shared_ptr<engine::IResumable> updateRunner,
                                                               std::shared_ptr<engine::IResumable> unpauseRunner);

  void SuccessGamePlay();
  void EndTheGame();
  void QuitGamePlay();
  void FailedGamePlay();
  void EnterPause();
  void ResumePause();

  void AddToUpdateExecuter(const std::shared_ptr<engine::IResumable>& resumable);
  void RemoveFromUpdateExecuter(const std::shared_ptr<engine::IResumable>& resumable);
  void AddToUnpauseUpdateExecuter(const std::shared_ptr<engine::IResumable>& resumable);
  void RemoveFromUnpauseUpdateExecuter(const std::shared_ptr<engine::IResumable>& resumable);

  // Which end hooks already ran this match, so a failure path does not call them twice.
  bool leaveGameCalled = false;
  bool gameEndCalled = false;
  void CallOnLeaveGame();
  void CallOnGameEnd();

 private:
  engine::Routine EntryRoutine();
  engine::Routine PlayTask();
  engine::Routine FailureFlow();
};

}  // namespace framework
