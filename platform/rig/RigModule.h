#pragma once
// Runs the camera rigs once per frame in the late update (phase 9), after the components' OnAfterFrame
// and before rendering.
#include "platform/engine/loop/EngineModule.h"

namespace rig {

class RigModule : public engine::EngineModule {
 public:
  const char* ModuleName() const override { return "RigModule"; }
  void OnRegistered(engine::Engine& engine) override { engine_ = &engine; }
  void OnLateUpdate() override;

 private:
  engine::Engine* engine_ = nullptr;
};

}  // namespace rig
