#pragma once
// A colour over 0–1: keys sorted by time, linear between them, held flat past the ends.
#include <vector>

#include "platform/engine/math/Color.h"

namespace render {

struct GradientKey {
  float time = 0.0f;
  engine::Color color = engine::Color::White();
};

class Gradient {
 public:
  Gradient() = default;
  // Sorts the keys by time.
  explicit Gradient(std::vector<GradientKey> keys);
  // White when there are no keys.
  engine::Color Evaluate(float t) const;
  const std::vector<GradientKey>& Keys() const { return keys_; }

 private:
  std::vector<GradientKey> keys_;
};

}  // namespace render
