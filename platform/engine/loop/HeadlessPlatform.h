#pragma once
// The platform of tests and headless runs: the real clock advances by each full frame time, the wall
// clock starts at a set UTC time and follows it, and events are posted by hand.
#include <vector>

#include "platform/engine/loop/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(double wallClockStartUtc = 0.0) : wallStart_(wallClockStartUtc) {}

  void BeginFrame(double realDt) override;
  std::vector<PlatformEvent> TakeEvents() override;
  double RealTime() const override { return realTime_; }
  double WallClockUtc() const override { return wallStart_ + realTime_; }
  bool HasWindow() const override { return false; }

  void SetWallClockUtc(double seconds) { wallStart_ = seconds - realTime_; }
  void Post(PlatformEvent event) { events_.push_back(std::move(event)); }
  void PostFocus(bool focused);
  void PostPause(bool paused);
  void PostQuit();

 private:
  double realTime_ = 0.0;
  double wallStart_;
  std::vector<PlatformEvent> events_;
};

}  // namespace engine
