#pragma once
// A headless engine made current for its lifetime, with helpers to fill it and run frames.
#include <cstddef>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"

namespace tools {

// The frame time of every benchmark: about one fixed 0.02 s physics step per frame.
inline constexpr double kFrameDt = 1.0 / 60.0;

class BenchEngine {
 public:
  BenchEngine() : engine_(engine::EngineConfig{}, platform_), scope_(engine_) {}

  engine::Engine& Engine() { return engine_; }
  void Step() { engine_.Step(kFrameDt); }
  void StepFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) engine_.Step(kFrameDt);
  }

  // One node per behaviour, as a scene of many small objects would have.
  template <class T>
  void AddBehaviours(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) engine::Node::Create("Bench")->AddComponent<T>();
  }

 private:
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  engine::EngineScope scope_;
};

}  // namespace tools
