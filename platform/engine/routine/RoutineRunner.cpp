/*
 * Drives one coroutine chain by resuming the leaf kept in context_, then judges what that resume
 * left behind: an end, a NextFrame wait or an unsupported wait. The chain keeps a pointer to
 * context_, so the runner must stay at one address.
 */
#include "platform/engine/routine/RoutineRunner.h"

#include <string>

#include "platform/engine/routine/RoutineDeltaTime.h"

namespace engine {

RoutineRunner::RoutineRunner(Routine routine) : routine_(std::move(routine)) {
  if (routine_.Valid()) {
    routine_.Bind(&context_);
  } else {
    finished_ = true;
  }
}

void RoutineRunner::Resume(double dt) {
  if (finished_) return;
  RoutineDeltaScope scope(dt);
  // Cleared so that a NextFrame left from the previous step cannot satisfy the check below.
  context_.wait = {};
  context_.leaf.resume();
  if (routine_.Done()) {
    finished_ = true;
    // Taken before Reset, which destroys the frame that stores the exception.
    std::exception_ptr failure = routine_.Exception();
    routine_.Reset();
    if (failure) std::rethrow_exception(failure);
    return;
  }
  if (context_.wait.kind != WaitKind::NextFrame) {
    finished_ = true;
    routine_.Reset();
    throw Error(std::string("An executor routine cannot wait for ") + WaitKindName(context_.wait.kind) +
                "; only NextFrame, nested routines and polled waits");
  }
}

}  // namespace engine
