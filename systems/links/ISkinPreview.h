#pragma once
// The seam to the lobby's player preview (the player view image): its skin, and whether its camera
// draws (off during a match).
#include "systems/enums/ColorType.h"

namespace systems {

class ISkinPreview {
 public:
  virtual ~ISkinPreview() = default;
  virtual void SetPreviewSkin(int mouth, int eye, ColorType colour) = 0;
  virtual void SwitchCatching(bool on) = 0;
};

}  // namespace systems
