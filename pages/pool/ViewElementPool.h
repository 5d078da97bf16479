#pragma once
// The root under which idle elements wait: it keeps the size of the scene's first canvas, so idle
// elements keep their layout.
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "utility/pool/TransformCacheBase.h"

namespace ui {
class Canvas;
}

namespace pages {

class ViewElementPool : public engine::Cloneable<ViewElementPool, utility::TransformCacheBase> {
 public:
  ViewElementPool() = default;
  ViewElementPool(const ViewElementPool& other)
      : Cloneable(other), EnableWidthAndHeightSyneInEditorMode(other.EnableWidthAndHeightSyneInEditorMode) {}

  bool EnableWidthAndHeightSyneInEditorMode = false;  // stored, no effect at run time
  float oriX = 0.0f;
  float oriY = 0.0f;

  ui::Canvas* canvas();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Vec2 CanvasSize();
  engine::Ref<ui::Canvas> canvas_;
};

}  // namespace pages
