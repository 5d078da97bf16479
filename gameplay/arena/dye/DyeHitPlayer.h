#pragma once
// Knocks out a player of another colour that enters its trigger; only the host's copy acts.
#include "platform/engine/scene/Behaviour.h"
#include "platform/physics/ContactListener.h"
#include "systems/enums/ColorType.h"

namespace gameplay {

class DyeHitPlayer : public engine::Cloneable<DyeHitPlayer, engine::Behaviour>, public physics::ContactListener {
 public:
  systems::ColorType color = systems::ColorType::NoColor;

  void OnTriggerBegin(physics::Collider& other) override;
};

}  // namespace gameplay
