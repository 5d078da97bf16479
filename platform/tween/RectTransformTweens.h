/*
 * Declares functions that start a tween of a rectangle's anchored position or pivot and return its
 * typed handle.
 */
#pragma once
// Tween shortcuts on UI rectangles, bound to their rectangle.
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/tween/Tweener.h"

namespace engine {
// A forward declaration is enough, since the functions take the rectangle by reference.
class RectTransform;
}

namespace tween {

Tweener<engine::Vec2> AnchorPos(engine::RectTransform& target, engine::Vec2 end, double duration);
Tweener<float> AnchorPosX(engine::RectTransform& target, float end, double duration);
Tweener<float> AnchorPosY(engine::RectTransform& target, float end, double duration);
Tweener<engine::Vec3> AnchorPos3D(engine::RectTransform& target, engine::Vec3 end, double duration);
Tweener<float> PivotX(engine::RectTransform& target, float end, double duration);

}  // namespace tween
