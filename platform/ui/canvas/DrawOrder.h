#pragma once
// The overlay graphics of one engine in draw order, with what the canvas walk knows of each: its canvas,
// world matrix, effective group alpha, mask clip and whether a group on its hit walk blocks raycasts.
// Layers (root canvases and nested ones with overrideSorting) go by sortingOrder, ties in hierarchy
// order; inside a layer, depth-first in sibling order. Transforms are read as they are now.
#include <optional>
#include <vector>

#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Rect.h"

namespace ui {

class Canvas;
class Graphic;
class UiSystem;

struct DrawEntry {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  engine::Mat4 world;
  float alpha = 1.0f;
  std::optional<engine::Rect> clip;
  bool groupBlocks = false;
};

struct DrawLayer {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  std::vector<DrawEntry> entries;
};

class DrawOrder {
 public:
  static std::vector<DrawLayer> Collect(UiSystem& system);
  // The graphics of one canvas's tree with matrices relative to it (world-space canvases).
  static std::vector<DrawLayer> CollectLocal(Canvas& root);
};

}  // namespace ui
