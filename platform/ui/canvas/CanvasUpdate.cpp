/*
 * Turns the enabled UI into a list of 2D draw commands. Prepare brings root canvases and their
 * layout up to date, then Run collects the graphics in draw order, builds their meshes and, once
 * the glyph atlases have settled, copies the vertices into commands in world coordinates.
 * Neighbouring mesh parts with the same texture, material and scissor share a command; since a
 * part joins only the last one, the draw order is kept.
 */
#include "platform/ui/canvas/CanvasUpdate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/math/Color32.h"
#include "platform/engine/scene/Node.h"
#include "platform/render/frame/DrawList2D.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/DrawOrder.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "platform/ui/text/Label.h"

namespace ui {
namespace {

// Rounds outwards so that partly covered pixels stay: 10.2 to 20.5 becomes x 10 and width 11. An
// inverted clip gets size 0, while no value means no clipping at all.
std::optional<engine::RectInt> Scissor(const std::optional<engine::Rect>& clip) {
  if (!clip.has_value()) return std::nullopt;
  const int x0 = static_cast<int>(std::floor(clip->XMin())), y0 = static_cast<int>(std::floor(clip->YMin()));
  const int x1 = static_cast<int>(std::ceil(clip->XMax())), y1 = static_cast<int>(std::ceil(clip->YMax()));
  return engine::RectInt{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool SameScissor(const std::optional<engine::RectInt>& a, const std::optional<engine::RectInt>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a.has_value() || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

bool StaleAtlas(const Graphic& g) { return g.MeshStale(); }

// Whether the mesh's bounds, placed by `world`, reach into the clip rectangle.
bool Overlaps(const engine::Mat4& world, const UiMesh& mesh, const engine::Rect& clip) {
  // All four corners are needed because a rotated mesh can have its extremes at any of them. The
  // test uses their bounding box, so a rotated mesh just outside may still pass; merely touching
  // the edge does not count.
  const engine::Vec3 corners[4] = {world.MultiplyPoint3x4({mesh.min.x, mesh.min.y, 0}), world.MultiplyPoint3x4({mesh.min.x, mesh.max.y, 0}),
                                   world.MultiplyPoint3x4({mesh.max.x, mesh.max.y, 0}), world.MultiplyPoint3x4({mesh.max.x, mesh.min.y, 0})};
  float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
  for (const engine::Vec3& c : corners) {
    xMin = std::min(xMin, c.x);
    xMax = std::max(xMax, c.x);
    yMin = std::min(yMin, c.y);
    yMax = std::max(yMax, c.y);
  }
  return xMax > clip.XMin() && xMin < clip.XMax() && yMax > clip.YMin() && yMin < clip.YMax();
}

}  // namespace

void CanvasUpdate::Prepare(UiSystem& system) {
  for (Canvas* canvas : system.Canvases()) {
    if (canvas->renderMode == RenderMode::WorldSpace && canvas->IsActiveAndEnabled()) canvas->UpdateRoot();
  }
  for (Canvas* root : system.RootOverlays()) {
    // The root comes first, since its children are laid out within the size it has just taken.
    root->UpdateRoot();
    RectLayout::SyncTree(root->GetNode());
  }
}

void CanvasUpdate::Run(UiSystem& system, render::DrawList2D& list) {
  Prepare(system);
  std::vector<DrawLayer> layers = DrawOrder::Collect(system);
  // Meshes first; a glyph atlas that started again invalidates the texts made before it did.
  for (int round = 0; round < 3; ++round) {
    for (DrawLayer& layer : layers) {
      for (DrawEntry& e : layer.entries) {
        // The scale is set before the mesh is requested, so that the mesh is built for the root's
        // current scale.
        e.graphic->SetMeshScale(e.canvas != nullptr ? e.canvas->ScaleFactor() : 1.0f);
        e.graphic->Mesh();
      }
    }
    // Checked only after a full pass, because a later text can restart the atlas that an earlier
    // one used. The rounds are limited to three, so texts that keep displacing each other cannot
    // loop forever.
    bool stale = false;
    for (DrawLayer& layer : layers) {
      for (DrawEntry& e : layer.entries) {
        if (StaleAtlas(*e.graphic)) {
          e.graphic->SetVerticesDirty();
          stale = true;
        }
      }
    }
    if (!stale) break;
  }
  // The command still being filled. Textures A, A, B, A give three commands, as the last A must
  // stay above B.
  std::optional<render::Command2D> open;
  std::vector<std::uint32_t> remap;
  for (DrawLayer& layer : layers) {
    for (DrawEntry& e : layer.entries) {
      if (e.alpha <= 0.0f) continue;
      const std::optional<engine::RectInt> scissor = Scissor(e.clip);
      if (scissor.has_value() && (scissor->width == 0 || scissor->height == 0)) continue;
      const UiMesh& mesh = e.graphic->Mesh();
      if (mesh.Empty()) continue;
      if (e.clip.has_value() && !Overlaps(e.world, mesh, *e.clip)) continue;  // wholly clipped
      const engine::Color tint = e.graphic->Tint();
      // An untinted, opaque graphic can use the mesh's ready colour bytes; otherwise colours are
      // computed from the vertex. Alphas multiply: a tint of 0.5 in an entry of 0.5 gives 0.25.
      const bool plain = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f && e.alpha == 1.0f;
      const std::shared_ptr<const render::Material>& material = e.graphic->Material();
      for (const UiMeshPart& part : mesh.parts) {
        // Skipped before the comparison, so an empty part cannot split a command.
        if (part.indices.empty()) continue;
        if (!open.has_value() || open->texture != part.texture || open->material != material ||
            !SameScissor(open->scissor, scissor)) {
          if (open.has_value()) list.Add(std::move(*open));
          // Moving the command out leaves the optional engaged, so a fresh one is put in its
          // place.
          open.emplace();
          open->texture = part.texture;
          open->material = material;
          open->scissor = scissor;
        }
        open->indices.reserve(open->indices.size() + part.indices.size());
        // Only the vertices this part uses, in first-use order.
        remap.assign(mesh.vertices.size(), UINT32_MAX);
        for (std::uint32_t i : part.indices) {
          if (i >= mesh.vertices.size()) continue;
          // UINT32_MAX marks a vertex this part has not copied yet. With 10 vertices already in
          // the command, indices 4, 5, 6, 6, 7, 4 become 10, 11, 12, 12, 13, 10.
          if (remap[i] == UINT32_MAX) {
            const UiVertex& v = mesh.vertices[i];
            // Placing vertices here lets graphics with different transforms share a command.
            const engine::Vec3 p = e.world.MultiplyPoint3x4(v.position);
            engine::Color32 c = mesh.bytes[i];
            if (!plain) {
              engine::Color f = v.color * tint;
              f.a *= e.alpha;
              c = engine::Color32(f);
            }
            remap[i] = static_cast<std::uint32_t>(open->vertices.size());
            open->vertices.push_back({{p.x, p.y}, v.uv, c});
          }
          open->indices.push_back(remap[i]);
        }
      }
    }
  }
  // The loop adds a command only when the next one starts, so the last is still waiting here.
  if (open.has_value()) list.Add(std::move(*open));
}

}  // namespace ui
