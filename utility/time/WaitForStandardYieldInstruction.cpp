/*
 * Turns different kinds of wait into one inner routine on a host and reports whether it is still
 * going. Handles and wait requests are first wrapped as routines, then Start runs them all through
 * Run, which raises a shared flag before the wait and lowers it afterwards.
 */
#include "utility/time/WaitForStandardYieldInstruction.h"

#include "utility/singleton/RoutineManager.h"

namespace utility {
namespace {

// The flag is passed as a shared pointer by value, so the coroutine can still write to it after
// the waiting object is gone.
engine::Routine Run(std::shared_ptr<bool> running, engine::Routine instruction) {
  *running = true;
  co_await instruction;
  *running = false;
}

engine::Routine Join(engine::RoutineHandle routine) {
  engine::Routine join = routine.Join();
  co_await join;
}

}  // namespace

engine::Routine WaitForStandardYieldInstruction::Await(engine::WaitRequest request) {
  switch (request.kind) {
    case engine::WaitKind::Seconds:
      co_await engine::WaitSeconds{request.seconds};
      break;
    case engine::WaitKind::SecondsRealtime:
      co_await engine::WaitSecondsRealtime{request.seconds};
      break;
    case engine::WaitKind::EndOfFrame:
      co_await engine::WaitEndOfFrame{};
      break;
    case engine::WaitKind::PhysicsStep:
      co_await engine::WaitPhysicsStep{};
      break;
    case engine::WaitKind::NextFrame:
      co_await engine::NextFrame{};
      break;
    // Nothing is awaited, so the routine ends as soon as it runs.
    case engine::WaitKind::None:
      break;
  }
}

WaitForStandardYieldInstruction::WaitForStandardYieldInstruction(engine::Routine instruction) {
  Start(RoutineManager::Instance(), std::move(instruction));
}

WaitForStandardYieldInstruction::WaitForStandardYieldInstruction(const engine::RoutineHandle& routine) {
  Start(RoutineManager::Instance(), Join(routine));
}

WaitForStandardYieldInstruction::WaitForStandardYieldInstruction(engine::Behaviour& host, engine::Routine instruction) {
  Start(&host, std::move(instruction));
}

WaitForStandardYieldInstruction::WaitForStandardYieldInstruction(engine::Behaviour& host,
                                                                 const engine::RoutineHandle& routine) {
  Start(&host, Join(routine));
}

void WaitForStandardYieldInstruction::Start(engine::Behaviour* host, engine::Routine instruction) {
  // The flag is still false here, so KeepWaiting returns false.
  if (host == nullptr) return;  // no host: nothing to wait for
  routine_ = host->StartRoutine(Run(isRunning_, std::move(instruction)));
}

// Both tests matter: a routine stopped midway never reaches the line that lowers the flag, and
// only the handle shows that it has ended.
bool WaitForStandardYieldInstruction::KeepWaiting() const { return *isRunning_ && routine_.Running(); }

}  // namespace utility
