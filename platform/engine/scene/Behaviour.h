#pragma once
// A component with an enabled flag and the life-cycle hooks the engine calls, plus the routines it hosts.
#include <cstdint>
#include <functional>

#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/scene/Component.h"

namespace engine {

struct TimerSlot;

class Behaviour : public Component {
 public:
  // For benchmarks: the slots this behaviour's hooks and the routines it hosts are timed in; none by
  // default (ScopedTimer).
  TimerSlot* hookTimer = nullptr;
  TimerSlot* routineTimer = nullptr;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs the routine's first step inside the call. On an inactive host it logs an error and runs nothing.
  RoutineHandle StartRoutine(Routine routine, const Object* guard = nullptr);
  void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllRoutines();
  // Calls fn after `delay` scaled seconds, then every `interval` seconds.
  RoutineHandle InvokeRepeating(std::function<void()> fn, double delay, double interval);
  void CancelInvokes();

  bool HasStarted() const { return started_; }

 protected:
  Behaviour() { isBehaviour_ = true; }
  Behaviour(const Behaviour& other);

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroyed() {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  virtual void OnImmediateGui() {}

 private:
  friend class Engine;

  // The hooks called on every behaviour each frame or step. Their own bodies only tell the engine that
  // the class has none, so that it stops calling them; private, so that no override can call them.
  enum IdleHook : std::uint8_t { kIdlePhysicsStep = 1, kIdleFrame = 2, kIdleAfterFrame = 4 };
  virtual void OnPhysicsStep() { idleHooks_ |= kIdlePhysicsStep; }
  virtual void OnFrame() { idleHooks_ |= kIdleFrame; }
  virtual void OnAfterFrame() { idleHooks_ |= kIdleAfterFrame; }
  std::uint8_t idleHooks_ = 0;

  bool enabled_ = true;
  bool created_ = false;       // OnCreate ran
  bool enabledState_ = false;  // OnEnable ran and no OnDisable since
  bool started_ = false;
  bool startPending_ = false;
  bool registered_ = false;    // in the engine's pass list
  std::uint64_t creationSequence_ = 0;  // when OnCreate ran: breaks ties of execution order in passes
  std::vector<RoutineHandle> invokes_;
};

}  // namespace engine
