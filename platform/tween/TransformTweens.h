#pragma once
// Tween shortcuts on transforms. Each is bound to its transform: destroying the node kills the tween.
#include "platform/engine/math/Vec3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

namespace engine {
class Transform;
}

namespace tween {

// World position.
Tweener<engine::Vec3> Move(engine::Transform& target, engine::Vec3 end, double duration);
Tweener<float> MoveX(engine::Transform& target, float end, double duration);
Tweener<float> MoveY(engine::Transform& target, float end, double duration);
Tweener<float> MoveZ(engine::Transform& target, float end, double duration);
Tweener<engine::Vec3> LocalMove(engine::Transform& target, engine::Vec3 end, double duration);
Tweener<float> LocalMoveY(engine::Transform& target, float end, double duration);
// Local scale.
Tweener<engine::Vec3> Scale(engine::Transform& target, engine::Vec3 end, double duration);
Tweener<engine::Vec3> Scale(engine::Transform& target, float end, double duration);
// Local Euler angles, moved as numbers (no shortest path).
Tweener<engine::Vec3> LocalRotate(engine::Transform& target, engine::Vec3 endEuler, double duration);
Tween PunchScale(engine::Transform& target, engine::Vec3 punch, double duration, int vibrato = 10,
                 float elasticity = 1.0f);
// On the local Euler angles.
Tween PunchRotation(engine::Transform& target, engine::Vec3 punch, double duration, int vibrato = 10,
                    float elasticity = 1.0f);

}  // namespace tween
