#pragma once
// What the result asks of its info panel: the star thresholds, the star and the rank effects.
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/Task.h"

namespace gameplay {

class IResultInfo {
 public:
  virtual ~IResultInfo() = default;
  virtual void SetStarStep(engine::Vec3 starStep) = 0;
  // Each ends when its effect has played.
  virtual engine::Routine PlayStarEffect(float duration, float share, engine::Vec3 starStep) = 0;
  virtual engine::Routine PlayRankEffect(int rank) = 0;
};

}  // namespace gameplay
