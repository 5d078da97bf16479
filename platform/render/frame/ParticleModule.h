#pragma once
// Advances every enabled particle system once per frame by the scaled frame time, after the tweens (in
// the after-routines step), in creation order.
#include "platform/engine/loop/EngineModule.h"

namespace render {

class ParticleModule : public engine::EngineModule {
 public:
  const char* ModuleName() const override { return "ParticleModule"; }
  void OnRegistered(engine::Engine& engine) override { engine_ = &engine; }
  void OnAfterRoutines() override;

 private:
  engine::Engine* engine_ = nullptr;
};

}  // namespace render
