/*
 * Observes and stops a hosted routine through a shared record, and builds waits that poll a
 * condition each frame. The record outlives the routine while a handle holds it, so its ended flag
 * stays readable.
 */
#include "platform/engine/routine/RoutineHandle.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/HostedRoutine.h"

namespace engine {
namespace {

// The pointer is taken by value into the coroutine frame, so the wait does not depend on the
// handle that made it.
Routine JoinRoutine(std::shared_ptr<HostedRoutine> routine) {
  while (routine && !routine->ended) co_await NextFrame{};
}

// Loops while the result equals whileValue: WaitUntil passes false and so ends on the first true.
Routine WaitPredicate(std::function<bool()> predicate, bool whileValue) {
  while (predicate() == whileValue) co_await NextFrame{};
}

}  // namespace

bool RoutineHandle::Running() const { return routine_ && !routine_->ended; }

void RoutineHandle::Stop() {
  if (routine_ && !routine_->ended && routine_->engine != nullptr) routine_->engine->StopRoutine(*routine_);
}

Routine RoutineHandle::Join() const { return JoinRoutine(routine_); }

Routine WaitWhile(std::function<bool()> predicate) { return WaitPredicate(std::move(predicate), true); }
Routine WaitUntil(std::function<bool()> predicate) { return WaitPredicate(std::move(predicate), false); }

}  // namespace engine
