#pragma once
// Hands a spawned skill object its strength, seat and colour; the dye objects and items implement it.
#include "platform/engine/math/Vec3.h"
#include "systems/enums/ColorType.h"

namespace engine {
class Node;
}

namespace gameplay {

class ISkillObjectSetup {
 public:
  virtual ~ISkillObjectSetup() = default;
  virtual void SetupBomb(engine::Node& node, float intensity, int seat, systems::ColorType colour) = 0;
  virtual void SetupTimeBomb(engine::Node& node, float intensity, int seat, systems::ColorType colour) = 0;
  virtual void SetupShot(engine::Node& node, engine::Vec3 forward, float intensity, float time, int seat,
                         systems::ColorType colour) = 0;
};

}  // namespace gameplay
