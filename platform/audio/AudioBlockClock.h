#pragma once
// How many device frames each engine frame covers: the frame's unscaled time at the device rate, with
// the fraction carried to the next frame so that no time is lost or doubled over a run.
#include <cmath>
#include <cstddef>

namespace audio {

class AudioBlockClock {
 public:
  explicit AudioBlockClock(int rate) : rate_(rate) {}

  std::size_t FramesFor(double unscaledDeltaTime) {
    if (!(unscaledDeltaTime > 0.0)) return 0;
    const double exact = unscaledDeltaTime * rate_ + carry_;
    const double whole = std::floor(exact);
    carry_ = exact - whole;
    return static_cast<std::size_t>(whole);
  }
  int Rate() const { return rate_; }

 private:
  int rate_;
  double carry_ = 0.0;
};

}  // namespace audio
