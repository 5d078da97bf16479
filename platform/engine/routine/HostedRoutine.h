#pragma once
// An engine routine: the coroutine chain, its host and guard, and what it waits for.
#include <cstdint>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/routine/Task.h"

namespace engine {

class Behaviour;
class Engine;

struct HostedRoutine {
  Engine* engine = nullptr;
  Routine task;
  RoutineContext context;
  Ref<Behaviour> host;
  Ref<Object> guard;
  bool hasGuard = false;
  std::string hostType;
  WaitRequest wait;
  long long waitFrame = 0;
  double waitStartTime = 0.0;
  double waitStartRealtime = 0.0;
  std::uint64_t waitSequence = 0;
  bool resuming = false;
  bool stopRequested = false;
  bool ended = false;
};

}  // namespace engine
