#pragma once
// The waits a routine can yield. NextFrame serves both schedulers; the others only engine routines.
namespace engine {

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, PhysicsStep };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
};

// "Yield nothing": resume at the next frame (executor: the next Resume).
struct NextFrame {
  static constexpr WaitKind kind = WaitKind::NextFrame;
};
// Scaled seconds since the wait began.
struct WaitSeconds {
  static constexpr WaitKind kind = WaitKind::Seconds;
  double seconds = 0.0;
};
// Real-clock seconds since the wait began.
struct WaitSecondsRealtime {
  static constexpr WaitKind kind = WaitKind::SecondsRealtime;
  double seconds = 0.0;
};
struct WaitEndOfFrame {
  static constexpr WaitKind kind = WaitKind::EndOfFrame;
};
struct WaitPhysicsStep {
  static constexpr WaitKind kind = WaitKind::PhysicsStep;
};

const char* WaitKindName(WaitKind kind);

}  // namespace engine
