#pragma once
// A pooled object that bursts out in a random direction, then homes in on a target transform or
// position with a growing pull, and calls back when it arrives.
#include <functional>

#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/Task.h"
#include "utility/pool/PoolableObject.h"

namespace engine {
class Node;
class Transform;
}  // namespace engine

namespace utility {

class TraceBehaviour : public engine::Cloneable<TraceBehaviour, PoolableObject> {
 public:
  using OnEnd = std::function<void(engine::Node*, engine::Vec3)>;

  // (min, max) of the burst speed, per frame.
  engine::Vec2 explodeForceRandomRange{1.0f, 2.0f};
  // Growth of the pull per second, and the pull at the start.
  float acc_ad = 1.0f;
  float acc = 1.0f;
  float currentAcc = 0.0f;
  // Keeps the position form in the XY plane.
  bool is2D = false;
  float destroyRange = 0.5f;
  // Velocity damping per 1/60 s.
  float smoothFactor = 0.1f;

  // The target must live until the callback, which reads its position.
  void StartTrace(engine::Transform& target, OnEnd onEnd);
  // With isRelitiveSpeed the speeds scale with the screen's height in pixels.
  void StartTrace(engine::Vec3 target, OnEnd onEnd, bool isRelitiveSpeed);

 private:
  engine::Routine Trace(engine::Transform* target, engine::Vec3 point, OnEnd onEnd, float scale);
};

}  // namespace utility
