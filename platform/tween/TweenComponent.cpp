#include "platform/tween/TweenComponent.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace tween {

TweenComponent::TweenComponent(const TweenComponent& other)
    : Cloneable(other),
      kind(other.kind),
      endValue(other.endValue),
      endColor(other.endColor),
      duration(other.duration),
      delay(other.delay),
      ease(other.ease),
      loops(other.loops),
      relative(other.relative),
      autoPlay(other.autoPlay),
      vibrato(other.vibrato),
      elasticity(other.elasticity) {}

void TweenComponent::OnCreate() {
  engine::Transform& t = GetTransform();
  switch (kind) {
    case Kind::LocalMove:
      tween_ = LocalMove(t, endValue, duration);
      break;
    case Kind::Scale:
      tween_ = Scale(t, endValue, duration);
      break;
    case Kind::LocalRotate:
      tween_ = LocalRotate(t, endValue, duration);
      break;
    case Kind::PunchScale:
      tween_ = PunchScale(t, endValue, duration, vibrato, elasticity);
      break;
    case Kind::PunchRotation:
      tween_ = PunchRotation(t, endValue, duration, vibrato, elasticity);
      break;
    case Kind::Fade:
    case Kind::Color:
      engine::Log::Error("[Tween] TweenComponent: fades and colours need the UI toolkit, which has not landed", this);
      return;
  }
  if (kind != Kind::PunchScale && kind != Kind::PunchRotation) tween_.SetEase(ease);
  tween_.Delay(delay).Loops(loops).KeepOnComplete().BindTo(this);
  if (relative) tween_.Relative();
  if (!autoPlay) tween_.Pause();
}

void TweenComponent::OnDestroyed() { tween_.Kill(); }

void TweenComponent::Play() { tween_.Play(); }
void TweenComponent::Restart() { tween_.Restart(true); }
void TweenComponent::Rewind() { tween_.Rewind(); }
void TweenComponent::Pause() { tween_.Pause(); }
void TweenComponent::Complete() { tween_.Complete(); }
bool TweenComponent::IsPlaying() const { return tween_.IsPlaying(); }

}  // namespace tween
