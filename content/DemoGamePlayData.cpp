/*
 * Plays a match as three timed waits with a log line at each callback. The outcome travels through
 * two fields: the reset puts "quit" in outcome_, success or loss overwrites it, and OnGameEnd
 * copies it to lastOutcome_, which LastOutcome gives to MatchDriver. With the default times a
 * successful match waits 0.5 + 2.0 + 1.0 = 3.5 seconds.
 */
#include "content/DemoGamePlayData.h"

#include "framework/GamePlayController.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/routine/Executor.h"

namespace content {

void DemoGamePlayData::Init() { engine::Log::Info("demo: ready"); }
void DemoGamePlayData::OnEnterLobby() { engine::Log::Info("demo: lobby"); }

void DemoGamePlayData::OnGameValueReset() {
  // A match that ends with neither success nor loss keeps this value.
  outcome_ = "quit";
  engine::Log::Info("demo: values reset");
}

engine::Routine DemoGamePlayData::OnEnterGame() {
  engine::Log::Info("demo: entering the match");
  engine::Routine wait = engine::Sleep(entrySeconds);
  co_await wait;
  engine::Log::Info("demo: count-down over");
}

engine::Routine DemoGamePlayData::GamePlay() {
  engine::Log::Info("demo: playing");
  engine::Routine wait = engine::Sleep(playSeconds);
  co_await wait;
  engine::Log::Info("demo: the song has ended");
  // Playing through to the end asks the controller for success; nothing in this class asks for a
  // loss.
  if (gamePlayController() != nullptr) gamePlayController()->SuccessGamePlay();
}

void DemoGamePlayData::OnLeaveGame() { engine::Log::Info("demo: leaving the match"); }

void DemoGamePlayData::OnGameSuccess() {
  outcome_ = "success";
  engine::Log::Info("demo: success");
}

void DemoGamePlayData::OnGameLose() {
  outcome_ = "lose";
  engine::Log::Info("demo: lost");
}

engine::Routine DemoGamePlayData::GameResult() {
  engine::Log::Info("demo: showing the result");
  engine::Routine wait = engine::Sleep(resultSeconds);
  co_await wait;
}

void DemoGamePlayData::OnGameEnd() {
  // The copy keeps the finished match's outcome readable after the next reset has put "quit" back
  // in outcome_.
  lastOutcome_ = outcome_;
  ++matchesEnded_;
  engine::Log::Info("demo: match over (" + lastOutcome_ + ")");
}

void DemoGamePlayData::OnGameFaild() { engine::Log::Info("demo: failed"); }

// Finishes at once with false, in line with IsContinueAvailable.
engine::Task<bool> DemoGamePlayData::OnContinueFlow() { co_return false; }

void DemoGamePlayData::OnContinue() {}

}  // namespace content
