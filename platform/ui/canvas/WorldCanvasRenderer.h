#pragma once
// Draws a world-space canvas in the 3D pass: its graphics, in draw order, as meshes under the canvas's
// transform, one per run of graphics sharing a texture, in the transparent queue. Added by the canvas;
// such canvases are never hit.
#include <memory>
#include <vector>

#include "platform/render/scene/Renderer.h"

namespace render {
class TextureBase;
}

namespace ui {

class WorldCanvasRenderer : public engine::Cloneable<WorldCanvasRenderer, render::Renderer> {
 public:
  WorldCanvasRenderer() = default;
  WorldCanvasRenderer(const WorldCanvasRenderer& other) : engine::Cloneable<WorldCanvasRenderer, render::Renderer>(other) {}

  engine::Bounds Bounds() const override;
  void CollectDraws(const render::CameraView& view, std::vector<render::DrawItem>& out) const override;

  // The meshes of this frame (made on first use in a frame).
  struct Run {
    std::shared_ptr<render::Mesh> mesh;
    std::shared_ptr<render::TextureBase> texture;
  };
  const std::vector<Run>& Runs() const;

 private:
  mutable std::vector<Run> runs_;
  mutable engine::Bounds bounds_;
  mutable long long frame_ = -1;
};

}  // namespace ui
