#pragma once
// Vectors as the page data writes them: "(1.000, 2.000, 3.000)", three decimals, no locale.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace pages {

class VectorConvert {
 public:
  static std::string Vector3ToString(engine::Vec3 v);
  // As a 3D vector with z 0.
  static std::string Vector2ToString(engine::Vec2 v);
  // One leading "(" and one trailing ")" are removed when both are there; blanks are ignored.
  static std::optional<engine::Vec3> StringToVector3(const std::string& text);
  static std::optional<engine::Vec2> StringToVector2(const std::string& text);
  // Shortest round-trip text of a float, and its reverse (blanks around it ignored).
  static std::string FloatToString(float v);
  static std::optional<float> ParseFloat(std::string_view text);
  // Without leading and trailing blanks and tabs.
  static std::string_view Trim(std::string_view text);
};

}  // namespace pages
