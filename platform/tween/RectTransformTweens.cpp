/*
 * Builds value tweens for rectangles: each function passes To a getter and a setter for one
 * property, then Bound ties the result to the rectangle. The lambdas hold a raw pointer and do not
 * keep the rectangle alive, so a new shortcut must go through Bound as well.
 */
#include "platform/tween/RectTransformTweens.h"

#include "platform/engine/scene/RectTransform.h"
#include "platform/tween/ValueTweens.h"

namespace tween {
namespace {

template <class T>
Tweener<T> Bound(Tweener<T> t, engine::RectTransform& target) {
  t.BindTo(&target);
  return t;
}

}  // namespace

Tweener<engine::Vec2> AnchorPos(engine::RectTransform& target, engine::Vec2 end, double duration) {
  engine::RectTransform* r = &target;
  return Bound(To<engine::Vec2>([r] { return r->AnchoredPosition(); },
                                [r](engine::Vec2 v) { r->SetAnchoredPosition(v); }, end, duration),
               target);
}

// The setter reads the whole position again on each write and replaces x alone. A copy taken once
// at creation would undo what an AnchorPosY tween on the same rectangle wrote in the meantime.
Tweener<float> AnchorPosX(engine::RectTransform& target, float end, double duration) {
  engine::RectTransform* r = &target;
  return Bound(To<float>([r] { return r->anchoredPosition3D.x; },
                         [r](float v) {
                           engine::Vec3 p = r->anchoredPosition3D;
                           p.x = v;
                           r->SetAnchoredPosition3D(p);
                         },
                         end, duration),
               target);
}

Tweener<float> AnchorPosY(engine::RectTransform& target, float end, double duration) {
  engine::RectTransform* r = &target;
  return Bound(To<float>([r] { return r->anchoredPosition3D.y; },
                         [r](float v) {
                           engine::Vec3 p = r->anchoredPosition3D;
                           p.y = v;
                           r->SetAnchoredPosition3D(p);
                         },
                         end, duration),
               target);
}

// Writes all three axes, so it competes with a single-axis tween running on the same rectangle.
Tweener<engine::Vec3> AnchorPos3D(engine::RectTransform& target, engine::Vec3 end, double duration) {
  engine::RectTransform* r = &target;
  return Bound(To<engine::Vec3>([r] { return r->anchoredPosition3D; },
                                [r](engine::Vec3 v) { r->SetAnchoredPosition3D(v); }, end, duration),
               target);
}

Tweener<float> PivotX(engine::RectTransform& target, float end, double duration) {
  engine::RectTransform* r = &target;
  return Bound(To<float>([r] { return r->pivot.x; },
                         [r](float v) {
                           // The current y is read at write time, so changes made to it during the
                           // tween survive.
                           r->SetPivot({v, r->pivot.y});
                         },
                         end, duration),
               target);
}

}  // namespace tween
