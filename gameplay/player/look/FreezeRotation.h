#pragma once
// Holds its node at a fixed world rotation each frame (labels and markers above a turning player).
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Transform.h"

namespace gameplay {

class FreezeRotation : public engine::Cloneable<FreezeRotation, engine::Behaviour> {
 public:
  engine::Vec3 rotation;

 protected:
  void OnAfterFrame() override { GetTransform().SetEulerAngles(rotation); }
};

// The same hold, for nodes meant to face the arena camera.
class FacingCamera : public engine::Cloneable<FacingCamera, FreezeRotation> {};

}  // namespace gameplay
