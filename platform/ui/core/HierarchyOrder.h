#pragma once
// Where a node stands in the engine's hierarchy order: its scene's place among the loaded scenes, then
// the sibling indices from the scene root down. Keys compare in depth-first order.
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace ui {

class HierarchyOrder {
 public:
  using Key = std::vector<int>;
  static Key KeyOf(const engine::Node& node);
  // The node's path of names from its scene root, "a/b/c".
  static std::string PathOf(const engine::Node& node);
};

}  // namespace ui
