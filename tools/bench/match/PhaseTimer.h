#pragma once
// Scoped timers over one engine's frame, from two marker modules: one registered before the game's
// packages and one after them, so that each hook's pass over the packages lies between the two marks.
// Thread CPU time, so that waits for a core on a shared machine do not count.
#include <array>
#include <memory>

#include "platform/engine/loop/EngineModule.h"

namespace tools {

enum class FrameBucket {
  Network,      // early update: receive, decode, the handlers
  GameLogic,    // the components' physics step: players, score counting, hit broadcasts
  Physics,      // the physics package's step (contacts and triggers with their callbacks)
  FrameLogic,   // the frame pass, routines, tweens and particles
  AfterFrame,   // the after-frame pass: the ground texture
  LateUpdate,   // network send, camera rig, UI layout
  Render,       // the packages' render pass: the UI's canvases and the null device's frame
  Other,        // events, time, scenes, destroy, immediate GUI, end-of-frame routines
  Count,
};

const char* BucketName(FrameBucket bucket);

class PhaseTimer {
 public:
  using Buckets = std::array<double, static_cast<std::size_t>(FrameBucket::Count)>;

  static double ThreadSeconds();

  // The marker modules: add First() before the game's packages and Last() after them.
  std::unique_ptr<engine::EngineModule> First();
  std::unique_ptr<engine::EngineModule> Last();

  // Around each Step.
  void BeginFrame();
  // The frame's seconds per bucket.
  Buckets EndFrame();

  void Close(FrameBucket bucket);

 private:
  class Marker;
  double cursor_ = 0.0;
  Buckets frame_{};
};

}  // namespace tools
