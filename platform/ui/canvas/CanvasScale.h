#pragma once
// The scale of a root canvas: constant, or following the screen size against a reference resolution,
// matched by width (0) or height (1): scaleFactor = 2^lerp(log2(W / R.x), log2(H / R.y), match).
// A change applies at the next canvas update.
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/ui/core/UiBehaviour.h"

namespace ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScale : public engine::Cloneable<CanvasScale, UiBehaviour> {
 public:
  ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  engine::Vec2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;

  float ScaleFactorFor(engine::Vec2Int screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ui
