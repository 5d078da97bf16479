#pragma once
// Delivers the toolkit's notifications to the UI components of a node or of a subtree. Each call is
// guarded: a component's failure is logged and the others are still told.
namespace engine {
class Node;
}

namespace ui {

class UiNotify {
 public:
  static void RectSizeChanged(engine::Node& node);
  static void CanvasGroupChanged(engine::Node& root);
  static void ParentChanged(engine::Node& root);
  static void CanvasHierarchyChanged(engine::Node& root);
};

}  // namespace ui
