#pragma once
// The frame loop of the multi-peer fixtures' waits: steps until `done` holds. In-memory runs count
// frames; over real sockets only the real-time bound counts, since the sockets need time more than
// frames. False when the bound ran out first.
#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

inline bool StepUntilBounded(const std::function<bool()>& done, const std::function<void()>& step, int maxFrames,
                             double realSeconds, bool realNetwork) {
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; realNetwork || f < maxFrames; ++f) {
    if (done()) return true;
    step();
    if (realNetwork) {
      const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (elapsed > realSeconds) return done();
      std::this_thread::yield();
    }
  }
  return done();
}

}  // namespace testsupport
