#pragma once
// The shaders the layer ships: Unlit, Lit, Transparent, Sprite, Particle, Ui and Blit.
#include <vector>

#include "platform/render/material/Shader.h"

namespace render {

class BuiltinShaders {
 public:
  static std::vector<ShaderDefinition> Definitions();
};

}  // namespace render
