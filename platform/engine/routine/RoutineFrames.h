#pragma once
// Where routine coroutine frames come from: per-thread free lists by size class, so that a routine
// started again and again (a page element's change or leave) reuses the frame of the one before it
// instead of reaching the heap. Off in address-sanitized builds, where every frame is a heap block of
// its own so that a use after its end is still caught.
#include <cstddef>

namespace engine {

class RoutineFrames {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* frame, std::size_t size) noexcept;
  // Whether freed frames are kept for reuse in this build.
  static bool Recycles();
};

}  // namespace engine
