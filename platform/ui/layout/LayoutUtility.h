#pragma once
// The sizes a node reports to the layout: the largest value of its enabled layout sources; 0 when none.
// The preferred size is at least the minimum.
namespace engine {
class Node;
}

namespace ui {

class LayoutUtility {
 public:
  static float MinSize(const engine::Node& node, int axis);
  static float PreferredSize(const engine::Node& node, int axis);
  static float FlexibleSize(const engine::Node& node, int axis);
};

}  // namespace ui
