#pragma once
// A rules object whose timings and faults a test sets. Every hook is written to `recorder` as
// "<who>.<hook>". A routine also writes "<hook>.end" when it ends, "<hook>.throw" when it throws and
// "<hook>.cancelled" when its frame is destroyed before its end (its RAII clean-up).
#include <functional>
#include <set>
#include <string>

#include "framework/AssetGamePlayData.h"
#include "tests/support/HookRecorder.h"

namespace testsupport {

class ScriptedGamePlayData : public engine::Cloneable<ScriptedGamePlayData, framework::AssetGamePlayData> {
 public:
  // A routine that waits `seconds` of routine time the way engine::Sleep does.
  struct Flow {
    double seconds = 0.0;
    // Throws at this resume (0 is the step that begins the routine), once; -1 never.
    int throwAtResume = -1;
  };

  HookRecorder* recorder = nullptr;
  std::string who = "Rules";

  Flow entry{0.5};
  Flow play{2.0};
  bool callSuccess = true;  // the play calls SuccessGamePlay at its end
  Flow result{1.0};
  Flow continueFlow{0.5};
  bool continueValue = true;
  bool continueAvailable = true;

  // Plain hooks ("Init", "OnGameValueReset", ...) that throw each time they are called, after recording.
  std::set<std::string> throwing;
  // Called after each record, with the hook.
  std::function<void(const std::string& hook)> react;

  void InjectMembers(framework::Injector& inject) override;

  void Init() override { Hit("Init"); }
  void OnEnterLobby() override { Hit("OnEnterLobby"); }
  void OnGameValueReset() override { Hit("OnGameValueReset"); }
  engine::Routine OnEnterGame() override;
  engine::Routine GamePlay() override;
  void OnLeaveGame() override { Hit("OnLeaveGame"); }
  void OnGameSuccess() override { Hit("OnGameSuccess"); }
  void OnGameLose() override { Hit("OnGameLose"); }
  engine::Routine GameResult() override;
  void OnGameEnd() override { Hit("OnGameEnd"); }
  void OnGameFaild() override { Hit("OnGameFaild"); }
  engine::Task<bool> OnContinueFlow() override;
  bool IsContinueAvailable() const override;
  void OnContinue() override { Hit("OnContinue"); }
  void OnGUI() override { Hit("OnGUI"); }

 private:
  // Writes "<hook>.cancelled" unless the routine reached its end or is unwinding from its own throw.
  class Cancellation {
   public:
    Cancellation(const ScriptedGamePlayData& owner, std::string hook);
    ~Cancellation();
    Cancellation(const Cancellation&) = delete;
    Cancellation& operator=(const Cancellation&) = delete;
    void Ended() { ended_ = true; }

   private:
    const ScriptedGamePlayData& owner_;
    std::string hook_;
    bool ended_ = false;
  };

  // Records, reacts, then throws when the hook is set to.
  void Hit(const std::string& hook) const;
  void Record(const std::string& hook) const;
  engine::Routine Wait(std::string hook, Flow& flow);
};

}  // namespace testsupport
