#pragma once
// Plugs the tween manager into the frame: one pass after the routines (phase 7b), before the
// after-frame notifications, so a collider moved by a tween is seen by the next physics step.
#include "platform/engine/loop/EngineModule.h"

namespace tween {

class TweenModule : public engine::EngineModule {
 public:
  const char* ModuleName() const override { return "tweens"; }
  void OnRegistered(engine::Engine& engine) override { engine_ = &engine; }
  void OnAfterRoutines() override;
  void OnShutdown() override;

 private:
  engine::Engine* engine_ = nullptr;
};

}  // namespace tween
