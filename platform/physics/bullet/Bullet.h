#pragma once
// The back end's headers and conversions, for the .cpp files of platform/physics only: no public header
// of the package includes this.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"

namespace physics {

inline btVector3 ToBt(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }
inline engine::Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline engine::Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace physics
