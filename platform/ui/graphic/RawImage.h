#pragma once
// A texture (render textures too) drawn over the rectangle, showing uvRect of it.
#include <memory>

#include "platform/engine/math/Rect.h"
#include "platform/ui/graphic/Graphic.h"

namespace ui {

class RawImage : public engine::Cloneable<RawImage, Graphic> {
 public:
  const std::shared_ptr<render::TextureBase>& Texture() const { return texture_; }
  void SetTexture(std::shared_ptr<render::TextureBase> texture);
  engine::Rect UvRect() const { return uvRect_; }
  void SetUvRect(engine::Rect uv);

  std::shared_ptr<render::TextureBase> MainTexture() const override { return texture_; }

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  std::shared_ptr<render::TextureBase> texture_;
  engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace ui
