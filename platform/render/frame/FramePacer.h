#pragma once
// Paces a windowed loop to a target frame rate: after each frame, how long to wait before the next one
// starts. Frames keep a steady rhythm; a loop that falls more than a frame behind starts a new rhythm
// instead of rushing to catch up. No target (0 or less) paces to the default rate.
namespace render {

class FramePacer {
 public:
  explicit FramePacer(int defaultFps = 60) : defaultFps_(defaultFps) {}

  // `now` in seconds on a steady clock, at the end of a frame.
  double WaitAfterFrame(double now, int targetFps);

 private:
  int defaultFps_;
  double due_ = -1.0;  // when the next frame should start
};

}  // namespace render
