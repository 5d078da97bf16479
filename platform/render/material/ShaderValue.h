#pragma once
// One value a material or the globals give a shader property: a float, a vector, a colour, or a texture
// of any kind with its tile (scale) and offset.
#include <memory>
#include <variant>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec4.h"

namespace render {

class TextureBase;

struct TextureSlot {
  std::shared_ptr<TextureBase> texture;  // null: only the tile and offset are set
  engine::Vec2 scale = engine::Vec2::One();
  engine::Vec2 offset = engine::Vec2::Zero();
};

using ShaderValue = std::variant<float, engine::Vec4, engine::Color, TextureSlot>;

}  // namespace render
