#pragma once
// A behaviour that writes each life-cycle hook to a HookRecorder as a short code (Cr En St Ph Fr Af Di
// De; Fo0/Fo1 focus, Pa0/Pa1 pause, Qu quit) and then calls an optional reaction, so a test can act
// from inside a hook.
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/scene/Behaviour.h"
#include "tests/support/HookRecorder.h"

namespace enginetest {

class RecordingBehaviour : public engine::Cloneable<RecordingBehaviour, engine::Behaviour> {
 public:
  RecordingBehaviour(testsupport::HookRecorder* recorder, std::string who, int order = 0)
      : recorder_(recorder), who_(std::move(who)), order_(order) {}

  int ExecutionOrder() const override { return order_; }
  const std::string& Who() const { return who_; }

  // Called after the hook is recorded, with its code.
  std::function<void(RecordingBehaviour& self, const std::string& hook)> react;

 protected:
  void OnCreate() override { Hit("Cr"); }
  void OnEnable() override { Hit("En"); }
  void OnStart() override { Hit("St"); }
  void OnPhysicsStep() override { Hit("Ph"); }
  void OnFrame() override { Hit("Fr"); }
  void OnAfterFrame() override { Hit("Af"); }
  void OnDisable() override { Hit("Di"); }
  void OnDestroyed() override { Hit("De"); }
  void OnFocus(bool focused) override { Hit(focused ? "Fo1" : "Fo0"); }
  void OnPause(bool paused) override { Hit(paused ? "Pa1" : "Pa0"); }
  void OnQuit() override { Hit("Qu"); }

 private:
  void Hit(const std::string& hook) {
    if (recorder_ != nullptr) recorder_->Record(who_, hook);
    if (react) react(*this, hook);
  }

  testsupport::HookRecorder* recorder_;
  std::string who_;
  int order_;
};

}  // namespace enginetest
