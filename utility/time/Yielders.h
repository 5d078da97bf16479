#pragma once
// Cached wait objects for engine routines. The scaled waits are kept per duration: durations within
// 1e-5 s of each other share one cached wait, whose duration the request gets. Waits are handed out as
// values, since awaiting copies them anyway: what a request made with caching off is the caller's alone
// and nothing of it is kept. Per engine.
#include <cstddef>

#include "platform/engine/routine/Wait.h"

namespace utility {

class Yielders {
 public:
  // When off, every request makes a new wait and nothing is cached.
  static bool Enabled();
  static void SetEnabled(bool enabled);
  // Requests through EndOfFrame, FixedUpdate and GetWaitForSeconds.
  static int InternalCounter();

  static engine::WaitEndOfFrame EndOfFrame();
  static engine::WaitPhysicsStep FixedUpdate();
  // Scaled game time; `realtime` has no effect.
  static engine::WaitSeconds GetWaitForSeconds(float seconds, bool realtime = false);
  // Always a new object; neither counted nor cached.
  static engine::WaitSecondsRealtime GetWaitForSecondsRealtime(float seconds);

  static void ClearWaitForSeconds();
  static void ClearWaitForSecondsRealtime();
  // The scaled waits cached, one per duration.
  static std::size_t CachedWaitCount();
};

}  // namespace utility
