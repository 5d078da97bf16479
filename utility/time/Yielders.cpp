#include "utility/time/Yielders.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/loop/EngineLocal.h"

namespace utility {
namespace {

// Largest difference, in seconds, at which two durations share an entry.
constexpr float kSameDuration = 0.00001f;

struct State {
  bool enabled = true;
  int internalCounter = 0;
  std::vector<std::pair<float, engine::WaitSeconds>> waitForSeconds;
};

const engine::EngineLocal<State> states;

}  // namespace

bool Yielders::Enabled() { return states.Get().enabled; }
void Yielders::SetEnabled(bool enabled) { states.Get().enabled = enabled; }
int Yielders::InternalCounter() { return states.Get().internalCounter; }

engine::WaitEndOfFrame Yielders::EndOfFrame() {
  ++states.Get().internalCounter;
  return {};
}

engine::WaitPhysicsStep Yielders::FixedUpdate() {
  ++states.Get().internalCounter;
  return {};
}

engine::WaitSeconds Yielders::GetWaitForSeconds(float seconds, bool /*realtime*/) {
  State& s = states.Get();
  ++s.internalCounter;
  if (!s.enabled) return engine::WaitSeconds{seconds};
  for (const auto& [key, wait] : s.waitForSeconds) {
    if (std::fabs(key - seconds) <= kSameDuration) return wait;
  }
  return s.waitForSeconds.emplace_back(seconds, engine::WaitSeconds{seconds}).second;
}

engine::WaitSecondsRealtime Yielders::GetWaitForSecondsRealtime(float seconds) {
  return engine::WaitSecondsRealtime{seconds};
}

void Yielders::ClearWaitForSeconds() { states.Get().waitForSeconds.clear(); }

// Realtime waits are returned by value and never stored, so there is nothing to clear.
void Yielders::ClearWaitForSecondsRealtime() {}

std::size_t Yielders::CachedWaitCount() { return states.Get().waitForSeconds.size(); }

}  // namespace utility
