#pragma once
// Cached wait objects for engine routines, so that routines do not make a new wait each time they wait.
// The scaled waits are kept per duration: durations within 1e-5 s of each other share one object, and
// awaiting one copies its duration, so sharing couples nothing. Per engine.
#include <cstddef>

#include "platform/engine/routine/Wait.h"

namespace utility {

class Yielders {
 public:
  // When off, every request makes a new object.
  static bool Enabled();
  static void SetEnabled(bool enabled);
  // Requests through EndOfFrame, FixedUpdate and GetWaitForSeconds.
  static int InternalCounter();

  static const engine::WaitEndOfFrame& EndOfFrame();
  static const engine::WaitPhysicsStep& FixedUpdate();
  // Scaled game time; `realtime` has no effect.
  static const engine::WaitSeconds& GetWaitForSeconds(float seconds, bool realtime = false);
  // Always a new object; neither counted nor cached.
  static engine::WaitSecondsRealtime GetWaitForSecondsRealtime(float seconds);

  static void ClearWaitForSeconds();
  static void ClearWaitForSecondsRealtime();
  static std::size_t CachedWaitCount();
};

}  // namespace utility
