#pragma once
// What one camera rendered: its matrices, target, clear and the sorted draws.
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Mat4.h"
#include "platform/render/frame/DrawItem.h"
#include "platform/render/scene/ClearMode.h"

namespace render {

class Camera;
class RenderTarget;

struct CameraDrawList {
  engine::Ref<Camera> camera;
  int cameraId = 0;
  std::shared_ptr<RenderTarget> target;  // null: the screen
  int pixelWidth = 0;
  int pixelHeight = 0;
  ClearMode clear = ClearMode::Color;
  engine::Color background;
  engine::Mat4 view;        // GL convention: looks down −z
  engine::Mat4 projection;  // GL clip space
  engine::Vec3 position;
  std::vector<DrawItem> items;
};

}  // namespace render
