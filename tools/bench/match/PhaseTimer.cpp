#include "PhaseTimer.h"

#include <ctime>

namespace tools {

const char* BucketName(FrameBucket bucket) {
  switch (bucket) {
    case FrameBucket::Network: return "network receive (early update)";
    case FrameBucket::GameLogic: return "physics-step game logic";
    case FrameBucket::Physics: return "physics";
    case FrameBucket::FrameLogic: return "per-frame logic (frame, routines, tweens)";
    case FrameBucket::AfterFrame: return "after-frame (ground texture)";
    case FrameBucket::LateUpdate: return "late update (network send, rig, UI)";
    case FrameBucket::Render: return "render pass (UI canvases, null device)";
    case FrameBucket::Other: return "other (events, scenes, destroy, end of frame)";
    case FrameBucket::Count: break;
  }
  return "?";
}

double PhaseTimer::ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class PhaseTimer::Marker final : public engine::EngineModule {
 public:
  Marker(PhaseTimer& timer, bool first) : timer_(timer), first_(first) {}
  const char* ModuleName() const override { return first_ ? "bench-first" : "bench-last"; }
  void OnFrameStart() override {
    if (first_) timer_.Close(FrameBucket::Other);
  }
  void OnEarlyUpdate() override { timer_.Close(first_ ? FrameBucket::Other : FrameBucket::Network); }
  void OnPhysicsStep(double) override { timer_.Close(first_ ? FrameBucket::GameLogic : FrameBucket::Physics); }
  void OnAfterRoutines() override { timer_.Close(FrameBucket::FrameLogic); }
  void OnLateUpdate() override { timer_.Close(first_ ? FrameBucket::AfterFrame : FrameBucket::LateUpdate); }
  void OnRender() override { timer_.Close(first_ ? FrameBucket::Other : FrameBucket::Render); }

 private:
  PhaseTimer& timer_;
  bool first_;
};

std::unique_ptr<engine::EngineModule> PhaseTimer::First() { return std::make_unique<Marker>(*this, true); }
std::unique_ptr<engine::EngineModule> PhaseTimer::Last() { return std::make_unique<Marker>(*this, false); }

void PhaseTimer::Close(FrameBucket bucket) {
  const double now = ThreadSeconds();
  frame_[static_cast<std::size_t>(bucket)] += now - cursor_;
  cursor_ = now;
}

void PhaseTimer::BeginFrame() {
  frame_ = {};
  cursor_ = ThreadSeconds();
}

PhaseTimer::Buckets PhaseTimer::EndFrame() {
  Close(FrameBucket::Other);
  return frame_;
}

}  // namespace tools
