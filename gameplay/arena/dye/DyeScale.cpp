#include "gameplay/arena/dye/DyeScale.h"

#include "platform/engine/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace gameplay {

void DyeScale::SetTargetSize(engine::Vec3 targetSize, float targetDuration, tween::Ease targetEase) {
  size = targetSize;
  duration = targetDuration;
  ease = targetEase;
}

DyeView DyeScale::MakeView() const {
  DyeView view = DyeObject::MakeView();
  view.size = size;
  view.duration = duration;
  view.ease = ease;
  return view;
}

void DyeScale::TakeView(const DyeView& view) {
  DyeObject::TakeView(view);
  SetTargetSize(view.size, view.duration, view.ease);
}

void DyeScale::ShowView() {
  PlayColorParticle();
  grow_.Kill();
  engine::Ref<DyeScale> self(this);
  grow_ = tween::Scale(GetTransform(), size, duration);
  grow_.SetEase(ease).OnComplete([self] {
    if (DyeScale* blob = self.Get()) blob->Recover();
  });
}

void DyeScale::OnRecovery() {
  DyeObject::OnRecovery();
  grow_.Kill();
  GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void DyeScale::OnReUse() { GetTransform().SetLocalScale({kSpawnScale, kSpawnScale, kSpawnScale}); }

}  // namespace gameplay
