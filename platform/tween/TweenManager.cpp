/*
 * Holds the running tweens of an engine and moves them by the frame's time. Add stamps a tween
 * with the current frame and appends it; Step compares that stamp with the frame it is given,
 * passes scaled or unscaled time to Goto, and erases only after its loop, so the indexes stay
 * valid while callbacks run.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/EngineLocal.h"

namespace tween {
namespace {

const engine::EngineLocal<TweenManager> managers;

}  // namespace

TweenManager& TweenManager::Current() { return managers.Get(); }

TweenManager& TweenManager::Of(engine::Engine& engine) { return managers.Get(engine); }

void TweenManager::Add(std::shared_ptr<TweenState> state) {
  if (!state) return;
  if (engine::Engine* e = engine::CurrentEngineOrNull()) state->createdFrame = e->frameCount;
  tweens_.push_back(std::move(state));
}

void TweenManager::Step(double deltaTime, double unscaledDeltaTime, long long frame) {
  // A callback that calls Step again returns here; a nested pass would erase entries under the
  // outer loop.
  if (stepping_) return;
  stepping_ = true;
  // By index: callbacks may add tweens, which lands them past `count` (and may move the vector).
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenState* t = tweens_[i].get();
    // A tween stamped 10 is skipped while frame is 10 and first moves at 11.
    if (t->killed || t->parent != nullptr || !t->playing || t->completed || t->createdFrame >= frame) continue;
    t->Goto(t->elapsed + (t->unscaled ? unscaledDeltaTime : deltaTime));
  }
  stepping_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->killed || t->parent != nullptr; });
}

void TweenManager::Clear() {
  std::vector<std::shared_ptr<TweenState>> dropped;
  // Swapped out first, so code run by a state's destruction finds tweens_ already empty.
  dropped.swap(tweens_);
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && t->parent == nullptr; }));
}

}  // namespace tween
