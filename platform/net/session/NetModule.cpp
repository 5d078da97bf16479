/*
 * Owns the engine's NetWorld, creates it at registration and forwards the frame, quit and shutdown
 * steps to it; before registration those steps do nothing.
 */
#include "platform/net/session/NetModule.h"

#include "platform/net/session/NetWorld.h"

namespace net {

NetModule::NetModule() = default;
NetModule::~NetModule() = default;

void NetModule::OnRegistered(engine::Engine& engine) { world_ = std::make_unique<NetWorld>(engine); }

void NetModule::OnEarlyUpdate() {
  if (world_) world_->EarlyUpdate();
}

void NetModule::OnLateUpdate() {
  if (world_) world_->LateUpdate();
}

void NetModule::OnQuit() {
  if (world_) world_->Quit();
}

void NetModule::OnShutdown() {
  if (world_) world_->Shutdown();
}

}  // namespace net
