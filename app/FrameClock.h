#pragma once
// The frame time of murlo's loop: the fixed --dt headless; in a window the real time of the last frame,
// with each frame paced to Application::TargetFrameRate (60 when unset).
#include <chrono>

#include "platform/render/frame/FramePacer.h"

namespace app {

class FrameClock {
 public:
  FrameClock(double fixedDt, bool realTime) : fixedDt_(fixedDt), realTime_(realTime) {}

  // The time to step the next frame by.
  double FrameTime();
  // After a step: waits out the rest of the frame in a window; nothing headless.
  void AfterFrame(int targetFrameRate);

 private:
  static double Now();

  double fixedDt_;
  bool realTime_;
  double last_ = -1.0;
  render::FramePacer pacer_;
};

}  // namespace app
