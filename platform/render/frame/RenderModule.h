#pragma once
// The renderer's hooks into the frame: the screen size at the start of a frame, the render phase (enabled
// cameras by depth, then the 2D lists), and present after the end-of-frame routines. Registered last.
#include <memory>

#include "platform/engine/loop/EngineModule.h"
#include "platform/render/device/RenderDevice.h"

namespace render {

class RenderWorld;

class RenderModule : public engine::EngineModule {
 public:
  // The null back end until UseDevice gives another.
  RenderModule() = default;
  explicit RenderModule(std::unique_ptr<RenderDevice> device) : pending_(std::move(device)) {}

  const char* ModuleName() const override { return "RenderModule"; }
  void OnRegistered(engine::Engine& engine) override;
  void OnFrameStart() override;
  void OnRender() override;
  void OnPresent() override;

  void UseDevice(std::unique_ptr<RenderDevice> device);
  RenderWorld& World() const { return *world_; }

 private:
  engine::Engine* engine_ = nullptr;
  RenderWorld* world_ = nullptr;
  std::unique_ptr<RenderDevice> pending_;
};

}  // namespace render
