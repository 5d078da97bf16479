#include "pages/pool/ViewElementPool.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Scene.h"
#include "platform/ui/canvas/Canvas.h"

namespace pages {

ui::Canvas* ViewElementPool::canvas() {
  if (!canvas_) {
    for (engine::Scene* scene : GetNode().OwnerEngine()->LoadedScenes()) {
      for (engine::Node* root : scene->GetRootNodes()) {
        if (ui::Canvas* c = root->GetComponentInChildren<ui::Canvas>()) {
          canvas_ = c;
          return c;
        }
      }
    }
  }
  return canvas_.Get();
}

engine::Vec2 ViewElementPool::CanvasSize() {
  ui::Canvas* c = canvas();
  if (c == nullptr || c->Rect() == nullptr) return {oriX, oriY};
  return c->Rect()->sizeDelta;
}

void ViewElementPool::OnStart() {
  const engine::Vec2 size = CanvasSize();
  oriX = size.x;
  oriY = size.y;
}

void ViewElementPool::OnFrame() {
  const engine::Vec2 size = CanvasSize();
  if (size.x == oriX && size.y == oriY) return;
  if (engine::RectTransform* rect = GetNode().GetRectTransform()) rect->SetSizeDelta(size);
  oriX = size.x;
  oriY = size.y;
}

}  // namespace pages
