#pragma once
// A punch of a 3D value (a scale, or local Euler angles): it swings about its start and dies away,
// ending exactly at the start. With progress p the offset is punch x (1 - p) x sin(pi x vibrato x p);
// swings against the punch's sign are scaled by the elasticity.
#include <functional>

#include "platform/engine/math/Vec3.h"
#include "platform/tween/SimpleTweenState.h"

namespace tween {

class PunchTweenState final : public SimpleTweenState {
 public:
  PunchTweenState(std::function<engine::Vec3()> getter, std::function<void(engine::Vec3)> setter, engine::Vec3 punch,
                  int vibrato, float elasticity);

  engine::Vec3 Offset(float progress) const;

 protected:
  void ReadStart() override { start_ = getter_(); }
  void WriteProgress(float progress) override { setter_(start_ + Offset(progress)); }
  void WriteEnd() override { setter_(start_); }
  void WriteStart() override { setter_(start_); }

 private:
  std::function<engine::Vec3()> getter_;
  std::function<void(engine::Vec3)> setter_;
  engine::Vec3 punch_;
  int vibrato_;
  float elasticity_;
  engine::Vec3 start_{};
};

}  // namespace tween
