/*
 * Bakes a canvas's graphics into meshes once per frame and hands them out as draw items. Runs()
 * does the work and fills the mutable caches; Bounds() and CollectDraws() both go through it, so
 * whichever comes first in a frame pays for the build. Vertices stay relative to the canvas, and
 * its world matrix is applied afterwards, to the bounds and to each draw item.
 */
#include "platform/ui/canvas/WorldCanvasRenderer.h"

#include <algorithm>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/material/Material.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/DrawOrder.h"
#include "platform/ui/graphic/Graphic.h"

namespace ui {
namespace {

std::shared_ptr<render::Material> WorldUiMaterial() {
  // Held weakly, so canvases share one material while anybody owns it, and a new one is made after
  // the last owner lets go.
  static std::weak_ptr<render::Material> shared;
  std::shared_ptr<render::Material> m = shared.lock();
  if (m == nullptr) {
    m = std::make_shared<render::Material>("Ui");
    m->SetName("WorldCanvas");
    m->SetQueue(render::RenderQueue::Transparent);
    shared = m;
  }
  return m;
}

}  // namespace

const std::vector<WorldCanvasRenderer::Run>& WorldCanvasRenderer::Runs() const {
  const long long frame = OwnerEngine() != nullptr ? OwnerEngine()->frameCount : 0;
  if (frame == frame_) return runs_;
  // Marked before the early return below, so a missing or disabled canvas gives empty runs for the
  // whole frame.
  frame_ = frame;
  runs_.clear();
  auto* canvas = const_cast<Canvas*>(GetComponent<Canvas>());
  if (canvas == nullptr || !canvas->Enabled()) return runs_;
  std::vector<engine::Vec3> positions;
  std::vector<engine::Vec2> uvs;
  std::vector<engine::Color32> colors;
  std::vector<std::uint32_t> indices;
  std::shared_ptr<render::TextureBase> texture;
  bool any = false;
  engine::Vec3 lo{}, hi{};
  auto flush = [&] {
    if (indices.empty()) return;
    auto mesh = std::make_shared<render::Mesh>();
    mesh->SetName("WorldCanvas " + Name());
    mesh->SetPositions(std::move(positions));
    mesh->SetUVs(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    runs_.push_back({mesh, texture});
    // Moved-from vectors have unspecified contents; clearing them makes them usable for the next
    // run.
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
  };
  for (DrawLayer& layer : DrawOrder::CollectLocal(*canvas)) {
    for (DrawEntry& e : layer.entries) {
      if (e.alpha <= 0.0f) continue;
      e.graphic->SetMeshScale(1.0f);
      const UiMesh& mesh = e.graphic->Mesh();
      const engine::Color tint = e.graphic->Tint();
      for (const UiMeshPart& part : mesh.parts) {
        if (part.indices.empty()) continue;
        // Only neighbours are merged, to keep the draw order: textures A, A, B, A give three runs,
        // since joining the last A to the first would put it beneath B.
        if (part.texture != texture) {
          flush();
          texture = part.texture;
        }
        // A part's indices count from the mesh's first vertex, so the whole vertex array is
        // appended for each part and the indices are shifted: with 4 vertices present, 0, 1, 2
        // become 4, 5, 6.
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (const UiVertex& v : mesh.vertices) {
          const engine::Vec3 p = e.world.MultiplyPoint3x4(v.position);
          positions.push_back(p);
          uvs.push_back(v.uv);
          engine::Color c = v.color * tint;
          // The group alpha is applied before the colour is converted to Color32.
          c.a *= e.alpha;
          colors.push_back(engine::Color32(c));
          lo = any ? engine::Vec3::Min(lo, p) : p;
          hi = any ? engine::Vec3::Max(hi, p) : p;
          any = true;
        }
        for (std::uint32_t i : part.indices) indices.push_back(base + i);
      }
    }
  }
  flush();
  const engine::Mat4 world = GetTransform().LocalToWorldMatrix();
  // Centre and size come from the extremes: (0,0,0) and (100,50,0) give centre (50,25,0) and size
  // (100,50,0).
  bounds_ = render::MeshRenderer::TransformBounds(engine::Bounds((lo + hi) * 0.5f, hi - lo), world);
  return runs_;
}

engine::Bounds WorldCanvasRenderer::Bounds() const {
  // Called for its side effect: it refreshes bounds_ when the frame has changed.
  Runs();
  return bounds_;
}

void WorldCanvasRenderer::CollectDraws(const render::CameraView& /*view*/, std::vector<render::DrawItem>& out) const {
  const engine::Mat4 world = GetTransform().LocalToWorldMatrix();
  const std::shared_ptr<render::Material> material = WorldUiMaterial();
  for (const Run& run : Runs()) {
    render::DrawItem item = MakeItem(run.mesh, 0, material, world);
    item.mainTexture = run.texture;
    out.push_back(std::move(item));
  }
}

}  // namespace ui
