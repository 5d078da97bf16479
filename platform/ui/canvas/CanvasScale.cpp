/*
 * Computes a canvas's scale for a screen size, and refreshes the canvas on the same node at once
 * when the scaler is enabled or disabled.
 */
#include "platform/ui/canvas/CanvasScale.h"
#include "platform/engine/scene/Node.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/ui/canvas/Canvas.h"

namespace ui {

float CanvasScale::ScaleFactorFor(engine::Vec2Int screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Keeps the logarithms finite; the negated tests also catch NaN.
  if (screen.x <= 0 || screen.y <= 0 || !(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
    return 1.0f;
  }
  const double logWidth = std::log2(static_cast<double>(screen.x) / referenceResolution.x);
  const double logHeight = std::log2(static_cast<double>(screen.y) / referenceResolution.y);
  const double match = engine::Mathf::Clamp01(matchWidthOrHeight);
  // At match 0.5, twice the reference width and the same height give 2^0.5, about 1.41.
  return static_cast<float>(std::exp2(logWidth + (logHeight - logWidth) * match));
}

void CanvasScale::OnEnable() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->UpdateRoot();
}

void CanvasScale::OnDisable() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->UpdateRoot();
}

}  // namespace ui
