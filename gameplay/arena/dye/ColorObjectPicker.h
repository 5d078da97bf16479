#pragma once
// Picks a colour's material, particle effect, node, sprite or colour value for
// the dye objects and the player's effects. Each list is indexed by the
// colour's value (0 to 4); NoColor has its own entry. The colour may come from
// a peer, so anything outside 0…4 is answered safely: the no-colour entry for
// the plain lookups, nothing (and one rate-limited error) for the effects that
// need a team colour.
#include <array>
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/scene/Behaviour.h"
#include "systems/enums/ColorType.h"

namespace engine {
class Node;
}

namespace render {
class Material;
class ParticleSystem;
class Sprite;
}  // namespace render

namespace gameplay {

class ColorObjectPicker : public engine::Cloneable<ColorObjectPicker, engine::Behaviour> {
 public:
  static constexpr int colorCount = 5;

  // Editor data
  std::shared_ptr<render::Material> materialNoColor;
  std::array<std::shared_ptr<render::Material>, colorCount> material{};
  engine::Ref<render::ParticleSystem> particleNoColor;
  std::array<engine::Ref<render::ParticleSystem>, colorCount> particle{};
  engine::Ref<engine::Node> nodesNoColor;
  std::array<engine::Ref<engine::Node>, colorCount> nodes{};
  std::shared_ptr<render::Sprite> spriteNoColor;
  std::array<std::shared_ptr<render::Sprite>, colorCount> sprite{};
  engine::Color noColor = engine::Color::White();
  std::array<engine::Color, colorCount> colors{};

  engine::Color GetColor(systems::ColorType color) const;
  std::shared_ptr<render::Material> GetColorMaterial(systems::ColorType color) const;
  std::shared_ptr<render::Sprite> GetColorSprite(systems::ColorType color) const;
  // Stops the no-colour effect and every colour effect, plays the colour's and
  // returns it.
  render::ParticleSystem* GetColorParticle(systems::ColorType color);
  // Hides the no-colour node and every colour node, shows the colour's and
  // returns it.
  engine::Node* GetColorNodes(systems::ColorType color);

  // The list index of a team colour; -1 for anything else.
  static int IndexOf(systems::ColorType color);
};

}  // namespace gameplay
