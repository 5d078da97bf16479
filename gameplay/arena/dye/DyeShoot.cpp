#include "gameplay/arena/dye/DyeShoot.h"

#include "platform/engine/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace gameplay {

void DyeShoot::SetDirectionAndSize(engine::Vec3 direction, engine::Vec3 targetSize, float time) {
  dir = direction.Normalized();
  size = targetSize;
  diedTimes = time;
}

DyeView DyeShoot::MakeView() const {
  DyeView view = DyeObject::MakeView();
  view.size = size;
  view.dir = dir;
  view.time = diedTimes;
  return view;
}

void DyeShoot::TakeView(const DyeView& view) {
  DyeObject::TakeView(view);
  SetDirectionAndSize(view.dir, view.size, view.time);
}

void DyeShoot::ShowView() {
  PlayColorParticle();
  grow_.Kill();
  fly_.Kill();
  engine::Transform& t = GetTransform();
  grow_ = tween::Scale(t, size, diedTimes);
  fly_ = tween::Move(t, engine::Vec3(dir.x * speed, 0.0f, dir.z * speed), diedTimes);
  fly_.Relative();
}

void DyeShoot::OnRecovery() {
  DyeObject::OnRecovery();
  grow_.Kill();
  fly_.Kill();
}

}  // namespace gameplay
