#pragma once
// A rectangle of a texture shown as a quad: pixels from the bottom left, a pivot (0–1 of the rectangle)
// and a pixels-per-unit scale. The UI also reads a name and, for sliced images, a border.
#include <memory>
#include <string>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec4.h"

namespace render {

class TextureBase;

struct SpriteRect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0, width = 0, height = 0;
  int textureWidth = 0, textureHeight = 0;
};

class Sprite {
 public:
  // The whole texture when rect is empty. A rectangle outside the texture throws engine::Error.
  Sprite(std::shared_ptr<TextureBase> texture, engine::Rect rect = {}, engine::Vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f);

  const std::shared_ptr<TextureBase>& Texture() const { return texture_; }
  engine::Rect PixelRect() const { return rect_; }
  engine::Vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  SpriteRect TextureRect() const;
  // The rectangle in 0–1 of the texture.
  engine::Rect UVRect() const;
  // The quad's size in world units.
  engine::Vec2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Pixels kept unstretched by a sliced image: left, bottom, right, top.
  engine::Vec4 Border() const { return border_; }
  void SetBorder(engine::Vec4 border) { border_ = border; }

 private:
  std::shared_ptr<TextureBase> texture_;
  engine::Rect rect_;
  engine::Vec2 pivot_;
  float pixelsPerUnit_;
  std::string name_;
  engine::Vec4 border_{};
};

}  // namespace render
