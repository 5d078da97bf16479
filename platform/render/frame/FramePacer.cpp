/*
 * Carries one due time from call to call and moves it on by a period each frame, waited or not.
 */
#include "platform/render/frame/FramePacer.h"

namespace render {

double FramePacer::WaitAfterFrame(double now, int targetFps) {
  const int fps = targetFps > 0 ? targetFps : defaultFps_;
  const double period = 1.0 / static_cast<double>(fps > 0 ? fps : 60);
  // At 60 fps with due_ at 10.000, a frame ending at 10.010 waits 0 and keeps the rhythm; 10.020
  // restarts it.
  if (due_ < 0.0 || now > due_ + period) due_ = now;
  const double wait = due_ > now ? due_ - now : 0.0;
  due_ += period;
  return wait;
}

}  // namespace render
