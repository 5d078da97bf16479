#pragma once
// The shot: grows to its size and flies (dir.x·speed, 0, dir.z·speed) from where it is over its lifetime,
// painting on the way; the lifetime then ends it.
#include "gameplay/arena/dye/DyeObject.h"
#include "platform/engine/math/Vec3.h"
#include "platform/tween/Tweener.h"

namespace gameplay {

class DyeShoot : public engine::Cloneable<DyeShoot, DyeObject> {
 public:
  DyeShoot() = default;
  DyeShoot(const DyeShoot& other) : Cloneable(other), dir(other.dir), size(other.size), speed(other.speed) {}

  engine::Vec3 dir{0.0f, 0.0f, 1.0f};
  engine::Vec3 size{1.0f, 1.0f, 1.0f};
  float speed = 10.0f;

  // dir = the normalised direction; the lifetime becomes `time`.
  void SetDirectionAndSize(engine::Vec3 direction, engine::Vec3 targetSize, float time);
  void OnRecovery() override;

 protected:
  DyeView MakeView() const override;
  void TakeView(const DyeView& view) override;
  void ShowView() override;

 private:
  tween::Tweener<engine::Vec3> grow_;
  tween::Tweener<engine::Vec3> fly_;
};

}  // namespace gameplay
