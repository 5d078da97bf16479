#pragma once
// Base of the pooled, networked arena objects other than players that paint or reset ground cells. Only
// an object set up since its last reuse paints; since painting acts on the host only, the host's copy
// decides. It ages by the game clock and, past a positive lifetime, goes back to the network pool.
#include "framework/IInjectable.h"
#include "platform/physics/ContactListener.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/DyeLayer.h"
#include "utility/pool/PoolableObject.h"

namespace gameplay {

class GroundBlockController;

class DyeObject : public engine::Cloneable<DyeObject, utility::PoolableObject>,
                  public physics::ContactListener,
                  public framework::IInjectable {
 public:
  DyeObject() = default;
  // Copies the editor data only.
  DyeObject(const DyeObject& other) : Cloneable(other), layer(other.layer), diedTimes(other.diedTimes) {}

  // Injected
  GroundBlockController* groundBlockController = nullptr;

  // Editor data
  systems::DyeLayer layer = systems::DyeLayer::DyeObject;
  float diedTimes = 1.0f;  // seconds; 0 or less: unlimited

  int playerIndex = 0;
  systems::ColorType color = systems::ColorType::NoColor;
  bool isInit = false;
  float currentTime = 0.0f;

  void InjectMembers(framework::Injector& inject) override;
  // Stores both, marks it set up and restarts its age.
  virtual void Setup(int seat, systems::ColorType paint);

  void OnGridCellBegin(const physics::GridCell& cell) override;
  void OnTriggerBegin(physics::Collider& other) override;
  void OnRecovery() override;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  // To the network pool, which acts on the host and removes it everywhere.
  void Recover();
};

}  // namespace gameplay
