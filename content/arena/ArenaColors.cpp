#include "content/arena/ArenaColors.h"

#include <array>
#include <cmath>

namespace content {
namespace {

constexpr std::array<float, 5> kHues = {0.11388f, 0.56666f, 0.39722f, 0.90833f, 0.76388f};

engine::Color FromHsv(float h, float s, float v) {
  const float i = std::floor(h * 6.0f);
  const float f = h * 6.0f - i;
  const float p = v * (1.0f - s), q = v * (1.0f - f * s), t = v * (1.0f - (1.0f - f) * s);
  switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

}  // namespace

engine::Color TeamColor(int colour) {
  if (colour < 0 || colour >= static_cast<int>(kHues.size())) return engine::Color::White();
  return FromHsv(kHues[static_cast<std::size_t>(colour)], 0.8f, 1.0f);
}

}  // namespace content
