/*
 * Hands out the routine host until it is destroyed, then refuses through a flag kept per engine.
 * ProgressionTask runs its easing on that host.
 */
#include "utility/singleton/RoutineManager.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "utility/ease/EaseUtility.h"

namespace utility {
namespace {

const engine::EngineLocal<bool> applicationIsQuitting;

}  // namespace

RoutineManager* RoutineManager::Instance() {
  // Tested before the base look-up, which would otherwise create a new host during shutdown.
  if (applicationIsQuitting.Get()) {
    engine::Log::Warning("[Singleton] Instance RoutineManager have destroyed (Maybe application quit)");
    return nullptr;
  }
  return EngineSingleton<RoutineManager>::Instance();
}

engine::RoutineHandle RoutineManager::ProgressionTask(float duration, std::function<void(float)> progressAction,
                                                      EaseStyle easeType) {
  RoutineManager* host = Instance();
  if (host == nullptr) return {};
  return host->StartRoutine(EaseUtility::To(0.0f, 1.0f, duration, easeType, std::move(progressAction), nullptr));
}

void RoutineManager::OnDestroyed() {
  // Marks the flag of the engine that owned this host; without an owner there is none to mark.
  if (OwnerEngine() != nullptr) applicationIsQuitting.Get(*OwnerEngine()) = true;
}

}  // namespace utility
