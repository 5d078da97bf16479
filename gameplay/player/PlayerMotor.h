#pragma once
// The player's movement: the driving force, damping and heading on the physics step, the tilt and the
// steering timer on each frame, the jump, and the reactions to solid contacts and triggers. Held by
// value in PlayerController, which forwards its hooks here.
#include "gameplay/player/PlayerPart.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/Task.h"
#include "platform/physics/ContactListener.h"

namespace engine {
class Transform;
}

namespace physics {
class RigidBody;
}

namespace gameplay {

class PlayerMotor : public PlayerPart, public physics::ContactListener {
 public:
  explicit PlayerMotor(PlayerController& player) : PlayerPart(player) {}
  PlayerMotor(const PlayerMotor&) = default;

  void PhysicsStep();
  void FrameUpdate();

  // The steering direction: the computer's result, home while floating, else the last stick direction.
  engine::Vec2 GetInputDirection();
  void ForceChangeDirection();
  void Jump();

  void OnContactBegin(const physics::Contact& contact) override;
  void OnTriggerBegin(physics::Collider& other) override;
  // A cell of the ground's lattice: one paint call per entry.
  void OnGridCellBegin(const physics::GridCell& cell) override;

  // The rotation (0, yaw, 0) that faces a steering direction: yaw from +z towards +x, in [0, 360).
  static float HeadingYaw(engine::Vec2 direction);
  // base^(dt·60), clamped to [0, 1]; 1 when that is not a number.
  static float FrameFactor(float base, float dt);
  // Leans the first child of `viewRoot` by the vertical speed since `lastY` (then `lastY` = y); the
  // lean's share of 90 degrees goes to `angleLerpParam`.
  static void TiltView(engine::Transform* viewRoot, engine::Vec2 lookUpThreshHold, float y, float dt, float& lastY,
                       float& angleLerpParam);
  // The arena camera's distance this player aims at, by its state.
  float CameraDistance() const;

 private:
  bool InMatch() const;
  bool OwnedHere() const;
  // Only a coloured player on a ground paints.
  bool Paints() const;
  void DrawChangeDirectionTimer();
  void Tilt(float dt);
  void CameraFollow(float dt);
  void BumpInto(PlayerController& other);
  engine::Routine JumpRoutine();

  // The heading the physics step wrote last.
  float appliedYaw_ = -1.0f;
  engine::Quat appliedRotation_;
};

}  // namespace gameplay
