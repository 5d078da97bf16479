#pragma once
// The straight blob: over one beat it travels (speed·dir.x, 0, speed·dir.z) while still invisible, then
// over the next beat grows from zero to its size where it arrived.
#include "gameplay/arena/dye/DyeObject.h"
#include "platform/engine/math/Vec3.h"
#include "platform/tween/Tweener.h"

namespace gameplay {

class DyeMoven : public engine::Cloneable<DyeMoven, DyeObject> {
 public:
  DyeMoven() = default;
  DyeMoven(const DyeMoven& other) : Cloneable(other), dir(other.dir), size(other.size), speed(other.speed) {}

  engine::Vec3 dir{0.0f, 0.0f, 1.0f};
  engine::Vec3 size{1.0f, 1.0f, 1.0f};
  float speed = 10.0f;

  // dir = the normalised direction; the local scale becomes zero.
  void SetDirectionAndSize(engine::Vec3 direction, engine::Vec3 targetSize);
  void OnRecovery() override;

 protected:
  DyeView MakeView() const override;
  void TakeView(const DyeView& view) override;
  void ShowView() override;

 private:
  // The host's beat, which guests take from the view.
  float beat_ = 0.0f;
  tween::Tweener<engine::Vec3> travel_;
  tween::Tweener<engine::Vec3> grow_;
};

}  // namespace gameplay
