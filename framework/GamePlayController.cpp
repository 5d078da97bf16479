/*
 * Runs a match as nested coroutines: GamePlayControllerCoreLoop resets the state and returns an
 * executor holding EntryRoutine, which drives the rules object's entry and then awaits PlayTask
 * for play, end hooks and result. The request methods only set flags that the routines test when
 * next resumed, except FailedGamePlay, which also queues FailureFlow. A match needs a rules
 * object, since only Init and OnEnterLobby accept a null one.
 */
#include "framework/GamePlayController.h"

#include "framework/DebugBreak.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/routine/RoutineDeltaTime.h"

namespace framework {

GamePlayController::GamePlayController(ApplicationController* applicationController, IGamePlayData* gamePlayData)
    : currentGamePlayData(gamePlayData), _applicationController(applicationController) {}

GamePlayController::~GamePlayController() = default;

void GamePlayController::Init() {
  if (currentGamePlayData != nullptr) currentGamePlayData->Init();
}

void GamePlayController::OnEnterLobby() {
  if (currentGamePlayData != nullptr) currentGamePlayData->OnEnterLobby();
}

std::shared_ptr<engine::Executor> GamePlayController::GamePlayControllerCoreLoop(
    std::shared_ptr<engine::IResumable> updateRunner, std::shared_ptr<engine::IResumable> unpauseRunner) {
  alreadyContinue = false;
  isPause = false;
  isContinueing = false;
  isQuiting = false;
  isFailed = false;
  leaveGameCalled = false;
  gameEndCalled = false;
  currentGamePlayData->OnGameValueReset();
  // Drops what the previous match left behind. This comes after OnGameValueReset, so routines
  // which that hook adds to either executer are dropped as well.
  gamePlayUpdateExecuter.Clear();
  gamePlayUnpauseUpdateExecuter.Clear();
  gamePlayUpdateExecuter.Add(std::move(updateRunner));
  gamePlayUnpauseUpdateExecuter.Add(std::move(unpauseRunner));
  auto match = std::make_shared<engine::Executor>();
  match->Add(EntryRoutine());
  return match;
}

void GamePlayController::CallOnLeaveGame() {
  // Set before the hook runs, so a hook that throws still counts as called.
  leaveGameCalled = true;
  currentGamePlayData->OnLeaveGame();
}

void GamePlayController::CallOnGameEnd() {
  gameEndCalled = true;
  currentGamePlayData->OnGameEnd();
}

engine::Routine GamePlayController::EntryRoutine() {
  // The entry is resumed by hand so that a quit cancels it: an entry waiting for peers must not hang.
  auto entry = std::make_unique<engine::RoutineRunner>(currentGamePlayData->OnEnterGame());
  for (;;) {
    if (isQuiting) {
      // The unfinished entry is destroyed before the leave and end hooks run; this path calls no
      // success, lose or result hook.
      entry.reset();
      CallOnLeaveGame();
      isQuiting = false;
      CallOnGameEnd();
      isGaming = false;
      co_return;
    }
    entry->Resume(engine::RoutineDeltaTime());
    if (entry->Finished()) break;
    co_await engine::NextFrame{};
  }
  entry.reset();
  isGaming = true;
  engine::Routine play = PlayTask();
  co_await play;
}

// Resumes the play routine by hand, so that a cleared isGaming or a quit stops it between two
// steps, wherever it is waiting.
engine::Routine GamePlayController::PlayTask() {
  engine::RoutineRunner play(currentGamePlayData->GamePlay());
  while (!isQuiting && isGaming) {
    // A finished routine does not end the match: the loop reports the error each frame until a
    // request clears isGaming or sets isQuiting.
    if (play.Finished()) {
      engine::Log::Error(
          "GamePlay routine has finished: GamePlayController.SuccessGamePlay must be called at the end of GamePlay");
      DebugBreakIfAttached();
    } else {
      play.Resume(engine::RoutineDeltaTime());
    }
    co_await engine::NextFrame{};
  }
  CallOnLeaveGame();
  // Tested before the outcome, so a quit skips the lose, success and result hooks even when the
  // match has also failed.
  if (isQuiting) {
    isQuiting = false;
    CallOnGameEnd();
    isGaming = false;
    co_return;
  }
  // An accepted continue has cleared isFailed, so a match that failed once, continued and then
  // ended normally counts as a success.
  if (isFailed) {
    currentGamePlayData->OnGameLose();
  } else {
    currentGamePlayData->OnGameSuccess();
  }
  // Held in a member rather than a local so that isInResult can report this phase; it is reset
  // before OnGameEnd runs.
  gameResultRoutine = std::make_shared<engine::RoutineRunner>(currentGamePlayData->GameResult());
  for (;;) {
    gameResultRoutine->Resume(engine::RoutineDeltaTime());
    if (gameResultRoutine->Finished()) break;
    co_await engine::NextFrame{};
  }
  gameResultRoutine = nullptr;
  CallOnGameEnd();
  isGaming = false;
}

// Decides whether a failure ends the match. On the first failure with an accepted continue,
// isGaming stays true and play goes on; alreadyContinue then makes a second failure clear isGaming
// with isFailed still set, which leads PlayTask to OnGameLose.
engine::Routine GamePlayController::FailureFlow() {
  isPause = true;
  currentGamePlayData->OnGameFaild();
  if (!alreadyContinue && currentGamePlayData->IsContinueAvailable()) {
    isContinueing = true;
    engine::Task<bool> flow = currentGamePlayData->OnContinueFlow();
    const bool carryOn = co_await flow;
    if (carryOn) {
      currentGamePlayData->OnContinue();
      isFailed = false;
      isContinueing = false;
      alreadyContinue = true;
    } else {
      isContinueing = false;
      isGaming = false;
    }
  } else {
    isGaming = false;
  }
  isPause = false;
}

void GamePlayController::SuccessGamePlay() { isGaming = false; }
void GamePlayController::EndTheGame() { isGaming = false; }

void GamePlayController::QuitGamePlay() {
  // EntryRoutine looks at this flag alone, so a quit also works before isGaming has been set.
  isQuiting = true;
  isGaming = false;
}

void GamePlayController::FailedGamePlay() {
  isFailed = true;
  // isGaming is left alone here, so PlayTask keeps looping until FailureFlow has decided. The flow
  // sets isPause itself, so it is queued on the unpaused executer.
  gamePlayUnpauseUpdateExecuter.Add(FailureFlow());
}

void GamePlayController::EnterPause() { isPause = true; }
void GamePlayController::ResumePause() { isPause = false; }

void GamePlayController::AddToUpdateExecuter(const std::shared_ptr<engine::IResumable>& resumable) {
  // The check keeps a resumable that is already listed from being added a second time.
  if (!gamePlayUpdateExecuter.Contains(resumable)) gamePlayUpdateExecuter.Add(resumable);
}
void GamePlayController::RemoveFromUpdateExecuter(const std::shared_ptr<engine::IResumable>& resumable) {
  gamePlayUpdateExecuter.Remove(resumable);
}
void GamePlayController::AddToUnpauseUpdateExecuter(const std::shared_ptr<engine::IResumable>& resumable) {
  if (!gamePlayUnpauseUpdateExecuter.Contains(resumable)) gamePlayUnpauseUpdateExecuter.Add(resumable);
}
void GamePlayController::RemoveFromUnpauseUpdateExecuter(const std::shared_ptr<engine::IResumable>& resumable) {
  gamePlayUnpauseUpdateExecuter.Remove(resumable);
}

}  // namespace framework
