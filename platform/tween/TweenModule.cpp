/*
 * Passes the engine's frame times and frame count to its tween manager, and empties that manager
 * at shut-down.
 */
#include "platform/tween/TweenModule.h"

#include "platform/engine/loop/Engine.h"
#include "platform/tween/TweenManager.h"

namespace tween {

void TweenModule::OnAfterRoutines() {
  if (engine_ == nullptr) return;
  TweenManager::Of(*engine_).Step(engine_->deltaTime, engine_->unscaledDeltaTime, engine_->frameCount);
}

void TweenModule::OnShutdown() {
  if (engine_ != nullptr) TweenManager::Of(*engine_).Clear();
}

}  // namespace tween
