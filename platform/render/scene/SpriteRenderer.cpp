/*
 * Turns a sprite and a tint into a four-vertex mesh, built on first need and kept until either one
 * changes. Bounds and CollectDraws both go through QuadMesh, so culling and drawing use the same
 * geometry. Without a sprite there is no mesh and nothing is drawn.
 */
#include "platform/render/scene/SpriteRenderer.h"

#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/MeshRenderer.h"

namespace render {

// The cached quad is not copied; the new renderer builds its own when first asked.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Cloneable(other), sprite_(other.sprite_), color_(other.color_) {}

void SpriteRenderer::SetSprite(std::shared_ptr<render::Sprite> sprite) {
  sprite_ = std::move(sprite);
  quad_.reset();
}

void SpriteRenderer::SetColor(engine::Color color) {
  color_ = color;
  // The tint is baked into the mesh's vertex colours, so a new colour needs a new quad.
  quad_.reset();
}

const std::shared_ptr<render::Material>& SpriteRenderer::DefaultMaterial() {
  static const std::shared_ptr<render::Material> material = std::make_shared<render::Material>("Sprite");
  return material;
}

std::shared_ptr<const render::Mesh> SpriteRenderer::QuadMesh() const {
  if (quad_ != nullptr || sprite_ == nullptr) return quad_;
  const engine::Vec2 size = sprite_->Size();
  const engine::Vec2 pivot = sprite_->Pivot();
  // The pivot lands on the node's origin: size (2, 1) with pivot (0.5, 0) gives x from -1 to 1 and
  // y from 0 to 1.
  const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
  const engine::Rect uv = sprite_->UVRect();
  auto mesh = std::make_shared<render::Mesh>();
  mesh->SetPositions({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
  mesh->SetNormals(std::vector<engine::Vec3>(4, engine::Vec3::Back()));
  mesh->SetUVs({{uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}});
  mesh->SetColor(engine::Color32(color_));
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  quad_ = mesh;
  return quad_;
}

engine::Bounds SpriteRenderer::Bounds() const {
  const engine::Mat4 matrix = GetTransform().LocalToWorldMatrix();
  const auto quad = QuadMesh();
  // No sprite gives a zero-size box at the node's position.
  if (quad == nullptr) return engine::Bounds(matrix.GetPosition(), engine::Vec3::Zero());
  return MeshRenderer::TransformBounds(quad->LocalBounds(), matrix);
}

void SpriteRenderer::CollectDraws(const CameraView& /*view*/, std::vector<DrawItem>& out) const {
  const auto quad = QuadMesh();
  if (quad == nullptr) return;
  const std::shared_ptr<render::Material> material = Material() != nullptr ? Material() : DefaultMaterial();
  DrawItem item = MakeItem(quad, 0, material, GetTransform().LocalToWorldMatrix());
  // Non-null here: SetSprite drops the quad, so a quad exists only for the current sprite.
  item.mainTexture = sprite_->Texture();
  out.push_back(std::move(item));
}

}  // namespace render
