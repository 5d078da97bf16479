#pragma once
// Lines up transforms along one world axis: all at the smallest or largest value, at the middle of the
// two, or evenly spaced between them in their order along the axis (Average, which needs two or more).
#include <vector>

namespace engine {
class Transform;
}

namespace utility {

class BriselAlignUtility {
 public:
  enum class AlignHorizontal { Left = 0, Center = 1, Right = 2, Average = 3 };
  enum class AlignVertical { Top = 0, Center = 1, Bottom = 2, Average = 3 };

  // Average with fewer than two transforms throws engine::Error "You have to select more than 1 object.";
  // the others do nothing without transforms. An alignment outside the enumeration moves nothing and
  // logs a warning.
  static void SetHorizontalAlign(const std::vector<engine::Transform*>& transforms, AlignHorizontal alignment);
  static void SetVerticalAlign(const std::vector<engine::Transform*>& transforms, AlignVertical alignment);
};

}  // namespace utility
