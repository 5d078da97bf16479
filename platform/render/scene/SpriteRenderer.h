#pragma once
// Draws a sprite as a quad of rect ÷ pixels-per-unit units in the node's x-y plane (facing −z), tinted by
// a colour with alpha, in the transparent queue. Without a material it uses the shared Sprite material.
#include <memory>

#include "platform/engine/math/Color.h"
#include "platform/render/scene/Renderer.h"
#include "platform/render/texture/Sprite.h"

namespace render {

class SpriteRenderer : public engine::Cloneable<SpriteRenderer, Renderer> {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other);

  const std::shared_ptr<render::Sprite>& Sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<render::Sprite> sprite);
  engine::Color Color() const { return color_; }
  void SetColor(engine::Color color);

  engine::Bounds Bounds() const override;
  void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) const override;

  // The quad in node space.
  std::shared_ptr<const render::Mesh> QuadMesh() const;
  static const std::shared_ptr<render::Material>& DefaultMaterial();

 private:
  std::shared_ptr<render::Sprite> sprite_;
  engine::Color color_ = engine::Color::White();
  mutable std::shared_ptr<const render::Mesh> quad_;
};

}  // namespace render
