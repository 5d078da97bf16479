/*
 * Plays back a scripted game flow and leaves a trace of it. Each routine hits its own name, arms a
 * Cancellation, waits out its Flow, disarms, and hits the end name, so every way out leaves its
 * own mark in the recorder.
 */
#include "tests/support/ScriptedGamePlayData.h"

#include <exception>
#include <utility>

#include "framework/GamePlayController.h"
#include "framework/Injector.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/routine/RoutineDeltaTime.h"

namespace testsupport {

ScriptedGamePlayData::Cancellation::Cancellation(const ScriptedGamePlayData& owner, std::string hook)
    : owner_(owner), hook_(std::move(hook)) {}

ScriptedGamePlayData::Cancellation::~Cancellation() {
  // While unwinding, the routine failed by itself and wrote ".throw" already.
  if (!ended_ && std::uncaught_exceptions() == 0) owner_.Record(hook_ + ".cancelled");
}

void ScriptedGamePlayData::Record(const std::string& hook) const {
  if (recorder != nullptr) recorder->Record(who, hook);
}

// The record comes first, so a hook that throws is still in the trace, and `react` has run by then
// too.
void ScriptedGamePlayData::Hit(const std::string& hook) const {
  Record(hook);
  if (react) react(hook);
  if (throwing.count(hook) != 0) throw engine::Error("scripted failure in " + hook);
}

void ScriptedGamePlayData::InjectMembers(framework::Injector& inject) {
  AssetGamePlayData::InjectMembers(inject);
  Hit("InjectMembers");
}

bool ScriptedGamePlayData::IsContinueAvailable() const {
  Hit("IsContinueAvailable");
  return continueAvailable;
}

// Time is summed per frame: 0.5 s at 0.2 s a frame ends on the third resume, at 0.6. The throw is
// tested before the time, so it wins on the last resume, and 0 seconds ends without waiting a
// frame. `flow` is a reference so that the reset to -1 lasts into the next run.
engine::Routine ScriptedGamePlayData::Wait(std::string hook, Flow& flow) {
  int resume = 0;
  double waited = 0.0;
  for (;;) {
    if (resume == flow.throwAtResume) {
      flow.throwAtResume = -1;
      Record(hook + ".throw");
      throw engine::Error("scripted failure in " + hook);
    }
    if (waited >= flow.seconds) break;
    co_await engine::NextFrame{};
    waited += engine::RoutineDeltaTime();
    ++resume;
  }
}

engine::Routine ScriptedGamePlayData::OnEnterGame() {
  Hit("OnEnterGame");
  Cancellation cancellation(*this, "OnEnterGame");
  co_await Wait("OnEnterGame", entry);
  cancellation.Ended();
  Hit("OnEnterGame.end");
}

engine::Routine ScriptedGamePlayData::GamePlay() {
  Hit("GamePlay");
  Cancellation cancellation(*this, "GamePlay");
  co_await Wait("GamePlay", play);
  // From here on, destroying the frame writes no ".cancelled", whatever SuccessGamePlay leads to.
  cancellation.Ended();
  if (callSuccess) {
    Hit("SuccessGamePlay");
    gamePlayController()->SuccessGamePlay();
  }
  Hit("GamePlay.end");
}

engine::Routine ScriptedGamePlayData::GameResult() {
  Hit("GameResult");
  Cancellation cancellation(*this, "GameResult");
  co_await Wait("GameResult", result);
  cancellation.Ended();
  Hit("GameResult.end");
}

engine::Task<bool> ScriptedGamePlayData::OnContinueFlow() {
  Hit("OnContinueFlow");
  Cancellation cancellation(*this, "OnContinueFlow");
  co_await Wait("OnContinueFlow", continueFlow);
  cancellation.Ended();
  Hit("OnContinueFlow.end");
  co_return continueValue;
}

}  // namespace testsupport
