#pragma once
// An editor-placed tween: the scene and template builders set its fields, and its tween is made when
// the component is created, kept on completion, and killed with the component. Pages and the arena
// find it through the children query and drive it with Play, Restart, Rewind, Pause and Complete.
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tween {

class TweenComponent : public engine::Cloneable<TweenComponent, engine::Behaviour> {
 public:
  // Fade and Color act on the canvas group and the graphic of the node; without one the error is logged
  // and there is no tween.
  enum class Kind { LocalMove, Scale, LocalRotate, PunchScale, PunchRotation, Fade, Color };

  TweenComponent() = default;
  // Copies the settings only; the copy makes its own tween.
  TweenComponent(const TweenComponent& other);

  Kind kind = Kind::LocalMove;
  // LocalMove, Scale, LocalRotate and the punches; Fade reads x.
  engine::Vec3 endValue{};
  engine::Color endColor = engine::Color::White();
  double duration = 1.0;
  double delay = 0.0;
  Ease ease = kDefaultEase;
  int loops = 1;
  bool relative = false;
  bool autoPlay = true;
  int vibrato = 10;
  float elasticity = 1.0f;

  void Play();
  // Reruns the delay.
  void Restart();
  void Rewind();
  void Pause();
  void Complete();
  bool IsPlaying() const;

  const Tween& GetTween() const { return tween_; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  Tween tween_;
};

}  // namespace tween
