// Engine: routines hosted by behaviours and the phases that resume them.
#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/ScopedTimer.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/HostedRoutine.h"
#include "platform/engine/routine/RoutineDeltaTime.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"

namespace engine {

// Hosts coroutines on behaviours and resumes each one when its wait is over. A start runs the
// routine at once up to its first suspension; ResumeRoutine then records the wait and the clocks,
// and the frame, physics and end-of-frame passes compare against them. Stopped and finished
// routines stay in routines_ with ended set until CompactRoutines removes them, so each pass tests
// that flag. An empty routine or an inactive host still yields a state object, already ended.
std::shared_ptr<HostedRoutine> Engine::StartRoutine(Behaviour& host, Routine routine, const Object* guard) {
  auto state = std::make_shared<HostedRoutine>();
  state->engine = this;
  state->hostType = TypeName(host);
  if (!routine.Valid()) {
    state->ended = true;
    return state;
  }
  if (host.IsDestroyed() || !host.GetNode().ActiveInHierarchy()) {
    Log::Error("Routine couldn't be started because the node '" + host.Name() + "' of " + state->hostType +
                   " is inactive",
               &host);
    state->ended = true;
    return state;
  }
  state->task = std::move(routine);
  state->task.Bind(&state->context);
  state->host = Ref<Behaviour>(&host);
  if (guard != nullptr) {
    state->guard = Ref<Object>(const_cast<Object*>(guard));
    state->hasGuard = true;
  }
  // Listed before the first resume, so that StopRoutinesOf can find it if that first stretch
  // deactivates its own host.
  routines_.push_back(state);
  ResumeRoutine(state);
  return state;
}

void Engine::ResumeRoutine(const std::shared_ptr<HostedRoutine>& r) {
  if (r->ended || r->resuming) return;
  if (!r->host || (r->hasGuard && !r->guard)) {
    StopRoutine(*r);
    return;
  }
  r->resuming = true;
  ++passDepth_;  // like a hook: what it destroys at once is not freed under it
  {
    RoutineDeltaScope scope(inPhysicsStep ? fixedDeltaTime : deltaTime);
    ScopedTimer timer(r->host->routineTimer);
    r->context.wait = {};
    r->context.leaf.resume();
  }
  --passDepth_;
  r->resuming = false;
  if (r->task.Done()) {
    std::exception_ptr failure = r->task.Exception();
    r->ended = true;
    r->task.Reset();
    if (failure) {
      Log::Error("Exception in routine of " + r->hostType + " , msg:" + FullText(failure), r->host.Get());
    }
    return;
  }
  if (r->stopRequested) {
    r->ended = true;
    r->task.Reset();
    return;
  }
  r->wait = r->context.wait;
  r->waitFrame = frameCount;
  r->waitStartTime = time;
  r->waitStartRealtime = realtimeSinceStartup;
  r->waitSequence = ++waitSequence_;
}

// A running coroutine cannot be destroyed from inside itself, so a stop during its own resume is
// only noted and ResumeRoutine carries it out.
void Engine::StopRoutine(HostedRoutine& r) {
  if (r.ended) return;
  if (r.resuming) {
    r.stopRequested = true;  // takes effect at its next suspension
    return;
  }
  r.ended = true;
  r.task.Reset();
}

void Engine::StopRoutinesOf(const Behaviour& host) {
  // Most disabled behaviours run none: look before copying the list.
  if (std::none_of(routines_.begin(), routines_.end(), [&host](const auto& r) { return !r->ended && r->host.Get() == &host; })) {
    return;
  }
  const std::vector<std::shared_ptr<HostedRoutine>> snapshot = routines_;
  for (const auto& r : snapshot) {
    if (!r->ended && r->host.Get() == &host) StopRoutine(*r);
  }
}

std::size_t Engine::RunningRoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->ended; }));
}

void Engine::RunFrameRoutines() {
  if (routines_.empty()) return;
  // Waits recorded during this pass get a higher number and are left for a later one. With the
  // limit at 7, a routine that suspends again as 8 is not resumed twice.
  const std::uint64_t limit = waitSequence_;
  const std::vector<std::shared_ptr<HostedRoutine>> snapshot = routines_;
  for (const auto& r : snapshot) {
    // The frame test keeps a wait begun in this frame from ending in it, even a wait of zero
    // seconds.
    if (r->ended || r->resuming || r->waitSequence > limit || r->waitFrame >= frameCount) continue;
    bool due = false;
    switch (r->wait.kind) {
      case WaitKind::NextFrame:
        due = true;
        break;
      case WaitKind::Seconds:
        due = time - r->waitStartTime >= r->wait.seconds;
        break;
      case WaitKind::SecondsRealtime:
        due = realtimeSinceStartup - r->waitStartRealtime >= r->wait.seconds;
        break;
      default:
        break;
    }
    if (due) ResumeRoutine(r);
  }
}

void Engine::RunPhysicsRoutines() {
  if (routines_.empty()) return;
  const std::uint64_t limit = waitSequence_;
  const std::vector<std::shared_ptr<HostedRoutine>> snapshot = routines_;
  for (const auto& r : snapshot) {
    // No frame test here: a routine may wait for several physics steps within one frame, and the
    // sequence limit alone holds it to one resume per pass.
    if (!r->ended && !r->resuming && r->waitSequence <= limit && r->wait.kind == WaitKind::PhysicsStep) {
      ResumeRoutine(r);
    }
  }
}

void Engine::RunEndOfFrameRoutines() {
  if (routines_.empty()) return;
  const std::uint64_t limit = waitSequence_;
  const std::vector<std::shared_ptr<HostedRoutine>> snapshot = routines_;
  for (const auto& r : snapshot) {
    if (!r->ended && !r->resuming && r->waitSequence <= limit && r->wait.kind == WaitKind::EndOfFrame) {
      ResumeRoutine(r);
    }
  }
}

void Engine::CompactRoutines() {
  // Keeps the removed states alive until the loop is done, so their destructors do not run while
  // routines_ is being iterated.
  std::vector<std::shared_ptr<HostedRoutine>> ended;
  for (auto it = routines_.begin(); it != routines_.end();) {
    if ((*it)->ended) {
      ended.push_back(std::move(*it));
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
