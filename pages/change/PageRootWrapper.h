#pragma once
// One page root: its rectangle, its nested canvas, its raycaster and its safe padding.
#include "platform/engine/core/Ref.h"

namespace engine {
class RectTransform;
}
namespace ui {
class Canvas;
class GraphicRaycaster;
}  // namespace ui

namespace pages {

class SafePadding;

struct PageRootWrapper {
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<ui::Canvas> canvas;
  engine::Ref<ui::GraphicRaycaster> raycaster;
  engine::Ref<SafePadding> safePadding;
};

}  // namespace pages
