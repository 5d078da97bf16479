#pragma once
// What the event system knows of one pointer while it is used: where it is, what it pressed, what it
// drags and what it is over. Handlers read it and may set useDragThreshold at a potential drag.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/scene/Node.h"

namespace ui {

class Graphic;

struct RaycastHit {
  engine::Ref<Graphic> graphic;
  engine::Ref<engine::Node> node;
  engine::Vec2 screenPosition{};
  int depth = 0;  // place in the draw order, higher on top
  bool Valid() const { return node.Get() != nullptr; }
};

struct PointerEvent {
  int pointerId = -1;
  engine::Vec2 position{};
  engine::Vec2 delta{};
  engine::Vec2 pressPosition{};
  engine::Vec2 scrollDelta{};
  RaycastHit currentRaycast;
  RaycastHit pressRaycast;
  engine::Ref<engine::Node> pointerEnter;
  engine::Ref<engine::Node> pointerPress;     // the node that got the press (down or click handler)
  engine::Ref<engine::Node> rawPointerPress;  // the node under the pointer at the press
  engine::Ref<engine::Node> pointerDrag;
  std::vector<engine::Ref<engine::Node>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool held = false;
  int clickCount = 0;
  bool used = false;

  void Use() { used = true; }
};

}  // namespace ui
