#include "platform/render/frame/DrawListBuilder.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Frustum.h"
#include "platform/render/scene/Renderer.h"

namespace render {

CameraDrawList DrawListBuilder::Header(const Camera& camera) {
  CameraDrawList list;
  list.camera = engine::Ref<Camera>(const_cast<Camera*>(&camera));
  list.cameraId = camera.GetInstanceID();
  list.target = camera.Target();
  list.pixelWidth = camera.PixelWidth();
  list.pixelHeight = camera.PixelHeight();
  list.clear = camera.Clear();
  list.background = camera.Background();
  list.view = camera.WorldToCameraMatrix();
  list.projection = camera.ProjectionMatrix();
  list.position = camera.GetTransform().Position();
  return list;
}

CameraDrawList DrawListBuilder::Build(const Camera& camera, const std::vector<Renderer*>& renderers) {
  CameraDrawList list = Header(camera);
  const engine::Transform& t = camera.GetTransform();
  CameraView view;
  view.position = list.position;
  view.forward = t.Forward();
  view.right = t.Right();
  view.up = t.Up();
  view.orthographic = camera.Orthographic();

  const Frustum frustum = Frustum::FromMatrix(list.projection * list.view);
  const std::uint32_t mask = camera.CullingMask();
  for (Renderer* r : renderers) {
    const int layer = r->GetNode().Layer();
    if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) continue;
    const engine::Bounds box = r->Bounds();
    if (!frustum.Intersects(box)) continue;
    const engine::Vec3 toCentre = box.center - view.position;
    const float distance = view.orthographic ? engine::Vec3::Dot(toCentre, view.forward) : toCentre.Magnitude();
    const std::size_t first = list.items.size();
    r->CollectDraws(view, list.items);
    for (std::size_t i = first; i < list.items.size(); ++i) list.items[i].distance = distance;
  }

  std::stable_sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue == RenderQueue::Opaque) {
      return std::make_tuple(a.material->Id(), a.distance, a.rendererId, a.subMesh) <
             std::make_tuple(b.material->Id(), b.distance, b.rendererId, b.subMesh);
    }
    return std::make_tuple(-a.distance, a.rendererId, a.subMesh) < std::make_tuple(-b.distance, b.rendererId, b.subMesh);
  });
  return list;
}

}  // namespace render
