#pragma once
// The current engine's clocks. DeltaTime reads the fixed step during the physics phase.
namespace engine {

class Time {
 public:
  static double DeltaTime();
  static double UnscaledDeltaTime();
  static double FixedDeltaTime();
  static void SetFixedDeltaTime(double seconds);
  static double GetTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static double TimeScale();
  static void SetTimeScale(double scale);
  static long long FrameCount();
  static double MaximumDeltaTime();
};

}  // namespace engine
