#pragma once
// What a renderer needs of the camera it is drawn for: where it is and how it faces (billboards, sorting).
#include "platform/engine/math/Vec3.h"

namespace render {

struct CameraView {
  engine::Vec3 position;
  engine::Vec3 forward = engine::Vec3::Forward();
  engine::Vec3 right = engine::Vec3::Right();
  engine::Vec3 up = engine::Vec3::Up();
  bool orthographic = false;
};

}  // namespace render
