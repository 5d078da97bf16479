#pragma once
// What the ground and the match ask of the live ranking bars: the sweep's moments, and at the result the
// first bar's place and the local colour's result item. The screen plugs in the real bars; until then
// the null version does nothing.
#include <vector>

#include "systems/enums/ColorType.h"

namespace engine {
class AnimationCurve;
}

namespace gameplay {

class PlayerController;

class ILiveRankLink {
 public:
  virtual ~ILiveRankLink() = default;
  virtual void PlayOneTime(bool startFromZero, float duration, float delay, bool preview) = 0;
  virtual void PlayGetPointParticle() = 0;
  virtual void ClearUpStart() = 0;
  virtual void CleanUpEnd() = 0;

  // --- the result's player item
  // The x of the first bar, 0 without bars.
  virtual float FirstBarX() { return 0.0f; }
  virtual void BindResultItem(systems::ColorType /*colour*/, const std::vector<PlayerController*>& /*players*/) {}
  virtual void UpdateResultItemScore(const engine::AnimationCurve* /*curve*/, float /*duration*/, float /*delay*/,
                                     bool /*preview*/, bool /*startFromZero*/) {}
  virtual void MoveResultItemX(float /*x*/, float /*seconds*/) {}
};

}  // namespace gameplay
