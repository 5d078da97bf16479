/*
 * Offers ready-made tweens on a transform. Value tweens wrap a getter and a setter in To and are
 * tied to the transform by Bound; the two punches go through Punch, which creates and registers
 * its own state. The lambdas capture a raw pointer, so the binding has to be kept for any shortcut
 * added here.
 */
#include "platform/tween/TransformTweens.h"

#include <memory>

#include "platform/engine/scene/Transform.h"
#include "platform/tween/PunchTweenState.h"
#include "platform/tween/ValueTweens.h"

namespace tween {
namespace {

template <class T>
Tweener<T> Bound(Tweener<T> t, engine::Transform& target) {
  t.BindTo(&target);
  return t;
}

// A punch returns to its start and has no end value to give To, so the state is built directly and
// the handle is the plain Tween.
Tween Punch(engine::Transform& target, std::function<engine::Vec3()> getter, std::function<void(engine::Vec3)> setter,
            engine::Vec3 punch, double duration, int vibrato, float elasticity) {
  auto state = std::make_shared<PunchTweenState>(std::move(getter), std::move(setter), punch, vibrato, elasticity);
  // A negative duration counts as zero: with finite loops the first pass after the delay finishes
  // at once and writes the start value.
  state->duration = duration < 0.0 ? 0.0 : duration;
  // Registered first, since the next line moves the pointer away.
  TweenManager::Current().Add(state);
  Tween handle(std::move(state));
  handle.BindTo(&target);
  return handle;
}

}  // namespace

Tweener<engine::Vec3> Move(engine::Transform& target, engine::Vec3 end, double duration) {
  engine::Transform* t = &target;
  return Bound(
      To<engine::Vec3>([t] { return t->Position(); }, [t](engine::Vec3 v) { t->SetPosition(v); }, end, duration),
      target);
}

// Each write fetches the current position and replaces x alone, so MoveX, MoveY and MoveZ can run
// together on one transform.
Tweener<float> MoveX(engine::Transform& target, float end, double duration) {
  engine::Transform* t = &target;
  return Bound(To<float>([t] { return t->Position().x; },
                         [t](float v) {
                           engine::Vec3 p = t->Position();
                           p.x = v;
                           t->SetPosition(p);
                         },
                         end, duration),
               target);
}

Tweener<float> MoveY(engine::Transform& target, float end, double duration) {
  engine::Transform* t = &target;
  return Bound(To<float>([t] { return t->Position().y; },
                         [t](float v) {
                           engine::Vec3 p = t->Position();
                           p.y = v;
                           t->SetPosition(p);
                         },
                         end, duration),
               target);
}

Tweener<float> MoveZ(engine::Transform& target, float end, double duration) {
  engine::Transform* t = &target;
  return Bound(To<float>([t] { return t->Position().z; },
                         [t](float v) {
                           engine::Vec3 p = t->Position();
                           p.z = v;
                           t->SetPosition(p);
                         },
                         end, duration),
               target);
}

// The path is relative to the parent and travels with it, unlike that of Move.
Tweener<engine::Vec3> LocalMove(engine::Transform& target, engine::Vec3 end, double duration) {
  engine::Transform* t = &target;
  return Bound(To<engine::Vec3>([t] { return t->LocalPosition(); }, [t](engine::Vec3 v) { t->SetLocalPosition(v); },
                                end, duration),
               target);
}

Tweener<float> LocalMoveY(engine::Transform& target, float end, double duration) {
  engine::Transform* t = &target;
  return Bound(To<float>([t] { return t->LocalPosition().y; },
                         [t](float v) {
                           engine::Vec3 p = t->LocalPosition();
                           p.y = v;
                           t->SetLocalPosition(p);
                         },
                         end, duration),
               target);
}

Tweener<engine::Vec3> Scale(engine::Transform& target, engine::Vec3 end, double duration) {
  engine::Transform* t = &target;
  return Bound(
      To<engine::Vec3>([t] { return t->LocalScale(); }, [t](engine::Vec3 v) { t->SetLocalScale(v); }, end, duration),
      target);
}

// Only the end is uniform: a node at (1, 2, 1) still starts from those three values.
Tweener<engine::Vec3> Scale(engine::Transform& target, float end, double duration) {
  return Scale(target, engine::Vec3(end, end, end), duration);
}

// Going from 350 to 10 turns back through 340 degrees, not forward through 20.
Tweener<engine::Vec3> LocalRotate(engine::Transform& target, engine::Vec3 endEuler, double duration) {
  engine::Transform* t = &target;
  return Bound(To<engine::Vec3>([t] { return t->LocalEulerAngles(); },
                                [t](engine::Vec3 v) { t->SetLocalEulerAngles(v); }, endEuler, duration),
               target);
}

// The punch is added to the scale, not multiplied. From scale 1 with punch 0.2 and vibrato 10,
// progress 0.05 gives 1 + 0.2 x 0.95 = 1.19.
Tween PunchScale(engine::Transform& target, engine::Vec3 punch, double duration, int vibrato, float elasticity) {
  engine::Transform* t = &target;
  return Punch(
      target, [t] { return t->LocalScale(); }, [t](engine::Vec3 v) { t->SetLocalScale(v); }, punch, duration, vibrato,
      elasticity);
}

// With a punch of 30, vibrato 10 and elasticity 0.5, progress 0.15 gives 30 x 0.85 x -1 = -25.5,
// halved to -12.75.
Tween PunchRotation(engine::Transform& target, engine::Vec3 punch, double duration, int vibrato, float elasticity) {
  engine::Transform* t = &target;
  return Punch(
      target, [t] { return t->LocalEulerAngles(); }, [t](engine::Vec3 v) { t->SetLocalEulerAngles(v); }, punch,
      duration, vibrato, elasticity);
}

}  // namespace tween
