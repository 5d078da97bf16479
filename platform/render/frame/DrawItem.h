#pragma once
// One draw a camera makes: which renderer, with which material, of which geometry. The same in every
// back end.
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Mat4.h"
#include "platform/render/material/Material.h"
#include "platform/render/mesh/Mesh.h"

namespace render {

class Renderer;
class TextureBase;

struct DrawItem {
  engine::Ref<Renderer> renderer;
  int rendererId = 0;
  std::shared_ptr<const Material> material;
  std::shared_ptr<const Mesh> mesh;
  int subMesh = 0;
  engine::Mat4 objectToWorld;
  RenderQueue queue = RenderQueue::Opaque;
  float distance = 0.0f;  // the sort distance from the camera
  // Replaces the material's _MainTex for this draw only (a sprite's texture on the shared sprite material).
  std::shared_ptr<TextureBase> mainTexture;
};

}  // namespace render
