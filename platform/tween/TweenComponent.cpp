/*
 * Builds one tween from the component's fields in OnCreate, keeps its handle in tween_ and
 * forwards the playback calls to it. The kind selects the shortcut and which end field is used;
 * the common settings are then applied to whichever tween came out. OnDestroyed kills it.
 */
#include "platform/tween/TweenComponent.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/Graphic.h"

namespace tween {

// The handle tween_ is not copied, so a clone does not share the running tween and gets its own in
// OnCreate. A new setting must be added to this list to reach clones.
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
    case Kind::Fade: {
      auto* group = GetNode().GetComponent<ui::CanvasGroup>();
      if (group == nullptr) {
        engine::Log::Error("[Tween] TweenComponent: a fade needs a canvas group on its node", this);
        return;
      }
      // A fade uses x alone as its target.
      tween_ = Fade(*group, endValue.x, duration);
      break;
    }
    case Kind::Color: {
      auto* graphic = GetNode().GetComponent<ui::Graphic>();
      if (graphic == nullptr) {
        engine::Log::Error("[Tween] TweenComponent: a colour tween needs a graphic on its node", this);
        return;
      }
      tween_ = Color(*graphic, endColor, duration);
      break;
    }
  }
  // Punches keep the linear ease from their constructor; another ease would distort the timing of
  // their swings.
  if (kind != Kind::PunchScale && kind != Kind::PunchRotation) tween_.SetEase(ease);
  // Without KeepOnComplete, Finish would kill the tween and Restart could not replay it.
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
