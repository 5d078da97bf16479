#pragma once
// What the engine needs of the machine: events, a real-time clock, a wall clock and a window flag.
#include <vector>

#include "platform/engine/input/PlatformEvent.h"

namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;
  // Called at the head of each Step with the frame's real time.
  virtual void BeginFrame(double realDt) = 0;
  virtual std::vector<PlatformEvent> TakeEvents() = 0;
  // Seconds on the real clock, from any origin.
  virtual double RealTime() const = 0;
  // Seconds since the Unix epoch, UTC.
  virtual double WallClockUtc() const = 0;
  virtual bool HasWindow() const = 0;
};

}  // namespace engine
