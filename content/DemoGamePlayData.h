#pragma once
// A stand-in rules object until the real match lands: a timed entry, play and result, each logged.
#include <string>

#include "framework/AssetGamePlayData.h"

namespace content {

class DemoGamePlayData : public engine::Cloneable<DemoGamePlayData, framework::AssetGamePlayData> {
 public:
  double entrySeconds = 0.5;
  double playSeconds = 2.0;
  double resultSeconds = 1.0;

  // "success", "lose" or "quit" for the last match that ended; empty before.
  const std::string& LastOutcome() const { return lastOutcome_; }
  int MatchesEnded() const { return matchesEnded_; }

  void Init() override;
  void OnEnterLobby() override;
  void OnGameValueReset() override;
  engine::Routine OnEnterGame() override;
  engine::Routine GamePlay() override;
  void OnLeaveGame() override;
  void OnGameSuccess() override;
  void OnGameLose() override;
  engine::Routine GameResult() override;
  void OnGameEnd() override;
  void OnGameFaild() override;
  engine::Task<bool> OnContinueFlow() override;
  bool IsContinueAvailable() const override { return false; }
  void OnContinue() override;
  void OnGUI() override {}

 private:
  std::string outcome_;
  std::string lastOutcome_;
  int matchesEnded_ = 0;
};

}  // namespace content
