/*
 * Sorts the keys once at construction, which lets Evaluate() stop at the first key at or after t.
 */
#include "platform/render/scene/Gradient.h"

#include <algorithm>

namespace render {

Gradient::Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys with equal times keep their given order and make a hard step: t at that time
  // gives the first one's colour.
  std::stable_sort(keys_.begin(), keys_.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

engine::Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return engine::Color::White();
  if (t <= keys_.front().time) return keys_.front().color;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const GradientKey& a = keys_[i - 1];
    const GradientKey& b = keys_[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      return engine::Color::LerpUnclamped(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
    }
  }
  return keys_.back().color;
}

}  // namespace render
