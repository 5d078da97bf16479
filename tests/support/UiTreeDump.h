#pragma once
// A stable text picture of a UI tree: one line per node, two spaces per depth, in sibling order. Each line
// has the name, the rectangle in root-canvas units from its lower-left corner (xMin, yMin, w, h, two
// decimals), the effective alpha when below 1, then per component in order: canvas order, group flags,
// image sprite or colour, the label's shown text, control states. An inactive node is one line marked
// inactive. C-locale numbers, no "-0", no ids.
#include <string>

namespace engine {
class Node;
}

namespace testsupport {

class UiTreeDump {
 public:
  static std::string Of(const engine::Node& root);
  // Two decimals, locale-free, "-0.00" written as "0.00".
  static std::string Fixed2(float value);
};

}  // namespace testsupport
