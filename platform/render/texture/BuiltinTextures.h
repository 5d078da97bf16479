#pragma once
// The textures every material can fall back to: 4×4 white, and black = (0, 0, 0, 0) (a ground-info read of
// it means no colour, no flash, wall height 0). Shared by the process; never write them.
#include <memory>

#include "platform/render/texture/Texture.h"

namespace render {

class BuiltinTextures {
 public:
  static const std::shared_ptr<Texture>& White();
  static const std::shared_ptr<Texture>& Black();
};

}  // namespace render
