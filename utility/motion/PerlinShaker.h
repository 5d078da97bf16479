#pragma once
// Shakes a transform's position with smooth noise that dies away over a duration; the transform ends
// where it was, apart from what others moved meanwhile.
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/scene/Behaviour.h"
#include "utility/ease/EaseStyle.h"

namespace engine {
class Transform;
}

namespace utility {

class PerlinShaker : public engine::Cloneable<PerlinShaker, engine::Behaviour> {
 public:
  // The persistent "PerlinShaker" node of the current engine, made on first use.
  static PerlinShaker* Instance();

  // Starts Shaking on the shaker. The style passed on is always QuadEaseOut: `easeStyle` has no effect.
  static engine::RoutineHandle ShakePosition(engine::Transform& transform, engine::Vec3 magnetude, float duration,
                                             float motion, bool isSexy, bool isIgnoreTimeScale, EaseStyle easeStyle);
  // The shake routine itself, with the style it is given.
  static engine::Routine Shaking(engine::Transform& transform, engine::Vec3 magnetude, float duration, float motion,
                                 bool isSexy, bool isIgnoreTimeScale, EaseStyle easeStyle);
};

}  // namespace utility
