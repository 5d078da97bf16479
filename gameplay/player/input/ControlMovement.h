#pragma once
// The older steering component: it reads the stick and leans the body as the player does, turns its
// indicator towards the steering direction and runs the same random direction timer, but moves
// nothing: its physics step is empty and nothing reads its speed.
#include "framework/IInjectable.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/physics/ForceMode.h"
#include "systems/ai/PlayerAIModule.h"

namespace engine {
class Transform;
}

namespace gameplay {

class GameInputSystem;
class MainGamePlayData;
class PlayerController;
class RuntimePlayerSystem;

class ControlMovement : public engine::Cloneable<ControlMovement, engine::Behaviour>, public framework::IInjectable {
 public:
  engine::Vec2 perferDirection;
  engine::Vec2 lastAIDircetion;
  bool changeDirection = true;
  float changeDirectionTimer = 0.0f;
  float lastY = 0.0f;
  engine::Vec2 lookUpThreshHold{5.0f, 40.0f};
  float angleLerpParam = 0.0f;
  float moveSpeed = 1.0f;
  float speedRatio = 1.0f;
  float damping = 0.9f;
  float discalSpeed = 3.0f;
  physics::ForceMode mode = physics::ForceMode::Force;
  bool isAI = false;
  engine::Ref<systems::PlayerAIModule> ai;
  engine::Ref<engine::Transform> characterViewRoot;
  engine::Ref<engine::Transform> indicatorTransform;

  // Injected.
  GameInputSystem* gameInput = nullptr;
  MainGamePlayData* gamePlayData = nullptr;
  RuntimePlayerSystem* runtimePlayerSystem = nullptr;

  // Per engine; scales only this component's speed.
  static float& worldTimeScale();

  void InjectMembers(framework::Injector& inject) override;
  float discoRatio() const;
  float realMoveSpeed() const { return moveSpeed * speedRatio * discoRatio() * worldTimeScale(); }
  // The player's rule: a new steering result whenever one is due, home while floating, else the
  // computer's or the stick's direction.
  engine::Vec2 GetInputDirection();
  // The indicator's yaw: the angle of (-x, y) counter-clockwise from +x, in [0, 360).
  static float IndicatorYaw(engine::Vec2 direction);

 protected:
  void OnFrame() override;

 private:
  PlayerController* Player();
  engine::Ref<PlayerController> playerController_;
};

}  // namespace gameplay
