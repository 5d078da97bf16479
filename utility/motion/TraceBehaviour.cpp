/*
 * Steers an object by a velocity that is added to its position once a frame, pulled towards the
 * target and damped. Both StartTrace forms run the same routine on the shared manager; a non-null
 * transform makes it follow, a null one makes it head for a fixed point. The velocity belongs to
 * the routine, but currentAcc belongs to the object, so each new trace resets it.
 */
#include "utility/motion/TraceBehaviour.h"

#include <cmath>
#include <optional>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Screen.h"
#include "utility/motion/Vector2Extension.h"
#include "utility/singleton/RoutineManager.h"

namespace utility {

void TraceBehaviour::StartTrace(engine::Transform& target, OnEnd onEnd) {
  // Without a manager no trace starts, and onEnd is not called.
  if (RoutineManager* host = RoutineManager::Instance()) {
    host->StartRoutine(Trace(&target, target.Position(), std::move(onEnd), 1.0f), this);
  }
}

void TraceBehaviour::StartTrace(engine::Vec3 target, OnEnd onEnd, bool isRelitiveSpeed) {
  const float scale = isRelitiveSpeed ? static_cast<float>(render::Screen::Height()) : 1.0f;
  if (RoutineManager* host = RoutineManager::Instance()) {
    host->StartRoutine(Trace(nullptr, target, std::move(onEnd), scale), this);
  }
}

engine::Routine TraceBehaviour::Trace(engine::Transform* target, engine::Vec3 point, OnEnd onEnd, float scale) {
  engine::Random& random = engine::CurrentEngine().GetRandom();
  const bool followsTransform = target != nullptr;
  // Checked again each frame, because the target may go away while the routine waits.
  const engine::Ref<engine::Transform> targetRef(target);
  engine::Transform& self = GetTransform();
  const float burst = random.Range(explodeForceRandomRange.x, explodeForceRandomRange.y);
  engine::Vec3 v = random.OnUnitSphere() * burst;
  currentAcc = acc;
  if (followsTransform) {
    v.z = 0.0f;
  } else {
    v = v * scale;
    currentAcc *= scale;
    if (is2D) {
      // Draws a new flat direction and speed: flattening the sphere's vector instead would shorten
      // the burst by its z part.
      const engine::Vec2 direction = Vector2Extension::RandomOnCircle();
      const float speed = random.Range(explodeForceRandomRange.x, explodeForceRandomRange.y) * scale;
      v = engine::Vec3(direction.x * speed, direction.y * speed, 0.0f);
    }
  }
  // The side of the target the object is on, left or right; empty until the first frame has
  // measured it.
  std::optional<bool> face;
  for (;;) {
    if (followsTransform) {
      if (!targetRef) break;
      // Also keeps the last known position, which onEnd receives if the target goes away.
      point = targetRef->Position();
    }
    const auto dt = static_cast<float>(engine::Time::DeltaTime());
    engine::Vec3 delta = point - self.Position();
    delta.z = 0.0f;
    currentAcc += dt * acc_ad * (followsTransform ? 1.0f : scale);
    v += delta.Normalized() * (dt * currentAcc);
    // Makes damping depend on time, not on frame count: with 0.1, a frame of 1/60 s keeps 0.9 of
    // the velocity and one of 1/30 s keeps 0.81.
    v *= std::pow(1.0f - smoothFactor, dt * 60.0f);
    if (!followsTransform && is2D) v.z = 0.0f;
    self.SetPosition(self.Position() + v);
    const bool side = delta.x >= 0.0f;
    if (!face) face = side;
    const float distance = delta.Magnitude();
    if (side != *face) {
      if (distance < destroyRange * (followsTransform ? 1.0f : scale)) break;  // passed it sideways
      face = side;
    }
    co_await engine::NextFrame{};
    // Ends when the next step could cover the distance, which was measured before this frame's
    // move: distance 3 with velocity 4 stops.
    if (!(distance > v.Magnitude() && distance > destroyRange)) break;
  }
  // Puts the object exactly on the target, z included, which the pull had left out.
  if (!followsTransform || targetRef) self.SetPosition(followsTransform ? targetRef->Position() : point);
  if (followsTransform && targetRef) point = targetRef->Position();
  co_await engine::NextFrame{};
  if (onEnd) onEnd(&GetNode(), point);
}

}  // namespace utility
