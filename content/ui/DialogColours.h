#pragma once
// The flat colours of the dialogs' procedural art.
#include "platform/engine/math/Color.h"

namespace content {

struct DialogColours {
  static constexpr engine::Color kBlocker{0.04f, 0.05f, 0.12f, 0.72f};
  static constexpr engine::Color kPanel{0.99f, 0.96f, 0.9f, 1.0f};
  static constexpr engine::Color kTitleRow{0.26f, 0.2f, 0.45f, 1.0f};
  static constexpr engine::Color kText{0.2f, 0.16f, 0.3f, 1.0f};
  static constexpr engine::Color kPicture{0.78f, 0.88f, 1.0f, 1.0f};
  static constexpr engine::Color kDotOff{0.8f, 0.77f, 0.72f, 1.0f};
  static constexpr engine::Color kDotOn{0.96f, 0.5f, 0.12f, 1.0f};
};

}  // namespace content
