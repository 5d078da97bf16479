#pragma once
// The live tweens of one engine, stepped once per frame by the tween module in creation order. A tween
// made during frame N (even from a callback of this pass) first moves in frame N + 1; one killed during
// the pass gets no further call in it. Dead tweens and tweens taken into sequences leave the list at
// the end of the pass.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/TweenState.h"

namespace engine {
class Engine;
}

namespace tween {

class TweenManager {
 public:
  // The current engine's manager.
  static TweenManager& Current();
  static TweenManager& Of(engine::Engine& engine);

  // Stamps the creation frame from the current engine.
  void Add(std::shared_ptr<TweenState> state);
  void Step(double deltaTime, double unscaledDeltaTime, long long frame);
  // Drops every tween without callbacks (engine shut-down).
  void Clear();

  // Tweens in the list that are not dead, sequence parts excluded.
  std::size_t ActiveCount() const;

 private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
  bool stepping_ = false;
};

}  // namespace tween
