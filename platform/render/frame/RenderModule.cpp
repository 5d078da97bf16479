/*
 * Forwards the engine's frame steps to its RenderWorld, which OnRegistered looks up; the frame
 * hooks dereference that pointer and so need registration first.
 */
#include "platform/render/frame/RenderModule.h"

#include "platform/engine/loop/Engine.h"
#include "platform/render/frame/RenderWorld.h"

namespace render {

void RenderModule::OnRegistered(engine::Engine& engine) {
  engine_ = &engine;
  world_ = &RenderWorld::Of(engine);
  if (pending_ != nullptr) world_->UseDevice(std::move(pending_));
}

// Before registration there is no world, so the device waits in pending_ until OnRegistered hands
// it over.
void RenderModule::UseDevice(std::unique_ptr<RenderDevice> device) {
  if (world_ == nullptr) {
    pending_ = std::move(device);
    return;
  }
  world_->UseDevice(std::move(device));
}

void RenderModule::OnFrameStart() { world_->LatchScreenSize(); }

void RenderModule::OnRender() { world_->RenderFrame(engine_->frameCount); }

void RenderModule::OnPresent() { world_->Present(); }

}  // namespace render
