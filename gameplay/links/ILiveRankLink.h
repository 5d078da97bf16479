#pragma once
// What the ground asks of the live ranking bars during a clean-up sweep. The screen plugs in the real
// bars; until then the null version does nothing.
namespace gameplay {

class ILiveRankLink {
 public:
  virtual ~ILiveRankLink() = default;
  virtual void PlayOneTime(bool startFromZero, float duration, float delay, bool preview) = 0;
  virtual void PlayGetPointParticle() = 0;
  virtual void ClearUpStart() = 0;
  virtual void CleanUpEnd() = 0;
};

}  // namespace gameplay
