/*
 * Holds one frame time per thread; scopes must end in reverse order so each restores the outer
 * value.
 */
#include "platform/engine/routine/RoutineDeltaTime.h"

namespace engine {
namespace {
thread_local double current = 0.0;
}

double RoutineDeltaTime() { return current; }

RoutineDeltaScope::RoutineDeltaScope(double dt) : previous_(current) { current = dt; }
RoutineDeltaScope::~RoutineDeltaScope() { current = previous_; }

}  // namespace engine
