#pragma once
// A bullet that flies along its own forward axis at `speed`, with the loop effects of the colour's body.
// Nothing spawns it yet; the cannon item keeps it for later.
#include <vector>

#include "gameplay/arena/dye/DyeObject.h"

namespace engine {
class Node;
class Transform;
}  // namespace engine

namespace systems {
class PlayerSystem;
}

namespace gameplay {

class DyeBullet : public engine::Cloneable<DyeBullet, DyeObject> {
 public:
  DyeBullet() = default;
  DyeBullet(const DyeBullet& other) : Cloneable(other), speed(other.speed) {}

  // Injected
  systems::PlayerSystem* playerSystem = nullptr;

  engine::Ref<engine::Transform> player;  // read by nothing
  float speed = 10.0f;

  void InjectMembers(framework::Injector& inject) override;
  void SetDirection(engine::Transform* direction) { player = direction; }
  void OnRecovery() override;

 protected:
  void ShowView() override;
  void OnPhysicsStep() override;

 private:
  std::vector<engine::Ref<engine::Node>> effects_;
};

}  // namespace gameplay
