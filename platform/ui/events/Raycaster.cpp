/*
 * Finds the graphics under a screen point by walking the collected draw order from the top down
 * and bringing the point into each graphic's own plane. Cheap checks come first, and the matrix is
 * inverted only for the graphics that pass them.
 */
#include "platform/ui/events/Raycaster.h"

#include <cmath>

#include "platform/engine/scene/Node.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/DrawOrder.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphic/Graphic.h"

namespace ui {
namespace {

bool HasRaycaster(const Canvas* canvas) {
  if (canvas == nullptr) return false;
  for (const auto& c : canvas->GetNode().Components()) {
    if (ComponentRoles::Enabled(*c, ComponentRole::kRaycaster)) return true;
  }
  return false;
}

}  // namespace

bool Raycaster::ScreenToLocal(const engine::Mat4& world, engine::Vec2 screen, engine::Vec2& local) {
  const engine::Mat4 inverse = world.Inverse();
  const engine::Vec3 a = inverse.MultiplyPoint3x4({screen.x, screen.y, 0.0f});
  const engine::Vec3 b = inverse.MultiplyVector({0.0f, 0.0f, 1.0f});
  // The ray runs along the plane here, so it counts only if it starts within 0.0001 of it.
  if (std::fabs(b.z) < 1e-8f) {
    if (std::fabs(a.z) > 1e-4f) return false;
    local = {a.x, a.y};
    return true;
  }
  // Solves a.z + t * b.z = 0: with a = (4, 2, 6) and b = (1, 0, -2), t is 3 and the local point is
  // (7, 2).
  const float t = -a.z / b.z;
  local = {a.x + t * b.x, a.y + t * b.y};
  return true;
}

std::vector<RaycastHit> Raycaster::RaycastAll(UiSystem& system, engine::Vec2 screen) {
  std::vector<RaycastHit> hits;
  const std::vector<DrawLayer> layers = DrawOrder::Collect(system);
  int depth = 0;
  for (const DrawLayer& layer : layers) depth += static_cast<int>(layer.entries.size());
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    for (auto e = layer->entries.rbegin(); e != layer->entries.rend(); ++e) {
      // Lowered before any check, so skipped graphics use up a number too: with layers of 3 and 2
      // entries the topmost gets 4 and the lowest 0.
      --depth;
      Graphic* g = e->graphic;
      if (!g->raycastTarget || !g->IsRegistered() || !g->IsActiveAndEnabled() || e->groupBlocks) continue;
      if (!HasRaycaster(e->canvas)) continue;
      if (e->clip.has_value() && !e->clip->Contains(screen)) continue;
      engine::Vec2 local;
      if (!ScreenToLocal(e->world, screen, local) || !g->HitLocal(local)) continue;
      RaycastHit hit;
      hit.graphic = g;
      hit.node = &g->GetNode();
      hit.screenPosition = screen;
      hit.depth = depth;
      hits.push_back(std::move(hit));
    }
  }
  return hits;
}

RaycastHit Raycaster::Raycast(UiSystem& system, engine::Vec2 screen) {
  std::vector<RaycastHit> hits = RaycastAll(system, screen);
  return hits.empty() ? RaycastHit{} : hits.front();
}

}  // namespace ui
