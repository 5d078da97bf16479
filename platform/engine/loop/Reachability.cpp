/*
 * Holds one flag per engine, true until set; the calls without an engine argument act on the one
 * that is current.
 */
#include "platform/engine/loop/Reachability.h"

#include "platform/engine/loop/EngineLocal.h"

namespace engine {
namespace {

struct ReachabilityState {
  bool reachable = true;
};

const EngineLocal<ReachabilityState> state;

}  // namespace

bool Reachability::IsNetworkReachable() { return state.Get().reachable; }

void Reachability::SetNetworkReachable(bool reachable) { state.Get().reachable = reachable; }

void Reachability::SetNetworkReachable(Engine& engine, bool reachable) { state.Get(engine).reachable = reachable; }

}  // namespace engine
