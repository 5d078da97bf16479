#pragma once
// The UI toolkit in the frame: input taken at the frame start, events dispatched in the early update,
// value watches with the next-frame routines, animators then queued layouts in the late update, and the
// canvas update in the render phase, before the renderer draws. Registered before the renderer.
#include "platform/engine/loop/EngineModule.h"

namespace engine {
class Engine;
}

namespace ui {

class UiModule : public engine::EngineModule {
 public:
  const char* ModuleName() const override { return "UiModule"; }
  void OnRegistered(engine::Engine& engine) override;
  void OnFrameStart() override;
  void OnEarlyUpdate() override;
  void OnAfterRoutines() override;
  void OnLateUpdate() override;
  void OnRender() override;

 private:
  engine::Engine* engine_ = nullptr;
};

}  // namespace ui
