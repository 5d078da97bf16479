#pragma once
// The look's templates: "body/C00" (a capsule body per team colour, the eyes and mouth quads and their
// linker) and "camera/PlayerPortrait" (the seat's orthographic portrait camera).
#include "platform/engine/scene/Template.h"

namespace content {

inline constexpr const char* kBodyC00Template = "body/C00";
inline constexpr const char* kPortraitTemplate = "camera/PlayerPortrait";

class PlayerLookTemplates {
 public:
  // Defines both (and the art they use) on the current engine once.
  static void Define();
  static engine::Template& Body();
  static engine::Template& Portrait();
};

}  // namespace content
