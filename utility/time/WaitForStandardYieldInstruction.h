#pragma once
// Holds a routine while another wait runs on a host component: an engine wait, another routine, or the
// handle of a running routine. The wrapped wait runs at once in a routine of its own on the host, so
// KeepWaiting is already true when the constructor returns. It also ends when that inner routine is
// stopped or its host destroyed, so a waiter never hangs on a host that is gone.
#include <memory>

#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Behaviour.h"

namespace utility {

class WaitForStandardYieldInstruction {
 public:
  // On RoutineManager::Instance().
  explicit WaitForStandardYieldInstruction(engine::Routine instruction);
  explicit WaitForStandardYieldInstruction(const engine::RoutineHandle& routine);
  WaitForStandardYieldInstruction(engine::Behaviour& host, engine::Routine instruction);
  WaitForStandardYieldInstruction(engine::Behaviour& host, const engine::RoutineHandle& routine);
  template <engine::WaitStruct W>
  WaitForStandardYieldInstruction(engine::Behaviour& host, W wait) {
    engine::WaitRequest request{W::kind, 0.0};
    if constexpr (requires { wait.seconds; }) request.seconds = wait.seconds;
    Start(&host, Await(request));
  }

  bool KeepWaiting() const;
  const engine::RoutineHandle& Routine() const { return routine_; }

 private:
  // Not a template: clang 14 miscompiles coroutine templates defined in headers under the sanitizers.
  static engine::Routine Await(engine::WaitRequest request);
  void Start(engine::Behaviour* host, engine::Routine instruction);

  std::shared_ptr<bool> isRunning_ = std::make_shared<bool>(false);
  engine::RoutineHandle routine_;
};

}  // namespace utility
