#include "gameplay/arena/dye/DyeMoven.h"

#include "platform/engine/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "systems/song/BackgroundMusicSystem.h"

namespace gameplay {

void DyeMoven::SetDirectionAndSize(engine::Vec3 direction, engine::Vec3 targetSize) {
  dir = direction.Normalized();
  size = targetSize;
  GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

DyeView DyeMoven::MakeView() const {
  DyeView view = DyeObject::MakeView();
  view.size = size;
  view.dir = dir;
  view.duration = velmoraSystem != nullptr ? velmoraSystem->CurrentSecPerBeat : 0.0f;
  return view;
}

void DyeMoven::TakeView(const DyeView& view) {
  DyeObject::TakeView(view);
  SetDirectionAndSize(view.dir, view.size);
  beat_ = view.duration;
}

void DyeMoven::ShowView() {
  if (ActsAsHost()) beat_ = velmoraSystem != nullptr ? velmoraSystem->CurrentSecPerBeat : 0.0f;
  PlayColorParticle();
  travel_.Kill();
  grow_.Kill();
  engine::Transform& t = GetTransform();
  travel_ = tween::LocalMove(t, engine::Vec3(speed * dir.x, 0.0f, speed * dir.z), beat_);
  travel_.Relative().SetEase(tween::Ease::InQuad);
  t.SetLocalScale({0.0f, 0.0f, 0.0f});
  grow_ = tween::Scale(t, size, beat_);
  grow_.Delay(beat_);
}

void DyeMoven::OnRecovery() {
  DyeObject::OnRecovery();
  travel_.Kill();
  grow_.Kill();
}

}  // namespace gameplay
