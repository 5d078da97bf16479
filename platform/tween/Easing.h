#pragma once
// Evaluation and names of the tween eases. The package keeps its own table in double precision; it
// shares nothing with the game's easing styles.
#include <optional>
#include <string_view>

#include "platform/tween/Ease.h"

namespace tween {

class Easing {
 public:
  // x is the linear progress; 0 and 1 map exactly to 0 and 1.
  static float Evaluate(Ease ease, float x);
  // "Linear", "InSine", ... "InOutBounce"; none for another text.
  static std::optional<Ease> FromName(std::string_view name);
  static const char* Name(Ease ease);
};

}  // namespace tween
