/*
 * Hands out wait objects by reference from storage owned by the current engine's state. With
 * caching on, requests share one object per kind or duration; with it off, each one appends a
 * fresh object that lives until the cache is cleared.
 */
#include "utility/time/Yielders.h"

#include <cmath>
#include <deque>
#include <utility>

#include "platform/engine/loop/EngineLocal.h"

namespace utility {
namespace {

// Largest difference, in seconds, at which two durations share an entry.
constexpr float kSameDuration = 0.00001f;

struct State {
  bool enabled = true;
  int internalCounter = 0;
  engine::WaitEndOfFrame endOfFrame;
  engine::WaitPhysicsStep fixedUpdate;
  // Deques: the references handed out stay valid as entries are added.
  std::deque<std::pair<float, engine::WaitSeconds>> waitForSeconds;
  // What requests made while caching was off; emptied with the cache.
  std::deque<engine::WaitSeconds> uncachedSeconds;
  std::deque<engine::WaitEndOfFrame> uncachedEndOfFrame;
  std::deque<engine::WaitPhysicsStep> uncachedFixedUpdate;
};

const engine::EngineLocal<State> states;

}  // namespace

bool Yielders::Enabled() { return states.Get().enabled; }
void Yielders::SetEnabled(bool enabled) { states.Get().enabled = enabled; }
int Yielders::InternalCounter() { return states.Get().internalCounter; }

const engine::WaitEndOfFrame& Yielders::EndOfFrame() {
  State& s = states.Get();
  ++s.internalCounter;
  if (s.enabled) return s.endOfFrame;
  return s.uncachedEndOfFrame.emplace_back();
}

const engine::WaitPhysicsStep& Yielders::FixedUpdate() {
  State& s = states.Get();
  ++s.internalCounter;
  if (s.enabled) return s.fixedUpdate;
  return s.uncachedFixedUpdate.emplace_back();
}

const engine::WaitSeconds& Yielders::GetWaitForSeconds(float seconds, bool /*realtime*/) {
  State& s = states.Get();
  ++s.internalCounter;
  // Stored rather than returned by value because the caller receives a reference; these entries
  // pile up until ClearWaitForSeconds.
  if (!s.enabled) return s.uncachedSeconds.emplace_back(engine::WaitSeconds{seconds});
  // A linear search in which the oldest match wins, so asking for 0.100005 after 0.1 returns the
  // 0.1 wait.
  for (const auto& [key, wait] : s.waitForSeconds) {
    if (std::fabs(key - seconds) <= kSameDuration) return wait;
  }
  return s.waitForSeconds.emplace_back(seconds, engine::WaitSeconds{seconds}).second;
}

engine::WaitSecondsRealtime Yielders::GetWaitForSecondsRealtime(float seconds) {
  return engine::WaitSecondsRealtime{seconds};
}

// References to duration waits and uncached objects dangle after this call. The shared
// end-of-frame and physics waits, the counter and the enabled flag are kept.
void Yielders::ClearWaitForSeconds() {
  State& s = states.Get();
  s.waitForSeconds.clear();
  s.uncachedSeconds.clear();
  s.uncachedEndOfFrame.clear();
  s.uncachedFixedUpdate.clear();
}

// Realtime waits are returned by value and never stored, so there is nothing to clear.
void Yielders::ClearWaitForSecondsRealtime() {}

std::size_t Yielders::CachedWaitCount() { return states.Get().waitForSeconds.size(); }

}  // namespace utility
