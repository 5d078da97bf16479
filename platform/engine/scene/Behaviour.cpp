#include "platform/engine/scene/Behaviour.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/HostedRoutine.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"

namespace engine {
namespace {

// Both branches suspend, so fn does not run in the first step and the endless loop yields after
// each call. A delay or interval of zero or less means one frame.
Routine InvokeRepeatingRoutine(std::function<void()> fn, double delay, double interval) {
  if (delay > 0.0) {
    co_await WaitSeconds{delay};
  } else {
    co_await NextFrame{};
  }
  for (;;) {
    fn();
    if (interval > 0.0) {
      co_await WaitSeconds{interval};
    } else {
      co_await NextFrame{};
    }
  }
}

Engine& EngineOf(const Object& o) {
  if (o.OwnerEngine() == nullptr) throw Error("The object '" + o.Name() + "' belongs to no engine");
  return *o.OwnerEngine();
}

}  // namespace

Behaviour::Behaviour(const Behaviour& other)
    : Component(other), hookTimer(other.hookTimer), routineTimer(other.routineTimer), enabled_(other.enabled_) {
  isBehaviour_ = true;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored even without an engine; only the notification is skipped.
  if (OwnerEngine() != nullptr && !IsDestroyed()) OwnerEngine()->OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabledState_; }

RoutineHandle Behaviour::StartRoutine(Routine routine, const Object* guard) {
  return RoutineHandle(EngineOf(*this).StartRoutine(*this, std::move(routine), guard));
}

void Behaviour::StopAllRoutines() {
  if (OwnerEngine() != nullptr) OwnerEngine()->StopRoutinesOf(*this);
}

RoutineHandle Behaviour::InvokeRepeating(std::function<void()> fn, double delay, double interval) {
  RoutineHandle handle = StartRoutine(InvokeRepeatingRoutine(std::move(fn), delay, interval));
  // Ended handles are pruned here so that repeated use does not grow the list without bound.
  std::erase_if(invokes_, [](const RoutineHandle& h) { return !h.Running(); });
  invokes_.push_back(handle);
  return handle;
}

void Behaviour::CancelInvokes() {
  for (RoutineHandle& h : invokes_) h.Stop();
  invokes_.clear();
}

}  // namespace engine
