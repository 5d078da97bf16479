#pragma once
// The cannon the cannon item drops: it takes its colour's material on every renderer. It has no firing
// behaviour; its beat, muzzle and bullet are kept as editor data only.
#include <array>
#include <memory>
#include <vector>

#include "gameplay/arena/dye/DyeObject.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace render {
class Material;
class Renderer;
}  // namespace render

namespace gameplay {

class Canon : public engine::Cloneable<Canon, DyeObject> {
 public:
  Canon() = default;
  Canon(const Canon&) = default;

  std::vector<engine::Ref<render::Renderer>> renderers;
  float shootEveryBeat = 1.0f;
  engine::Ref<engine::Transform> shootPosition;
  engine::Ref<engine::Template> bulletTemplate;
  std::array<std::shared_ptr<render::Material>, 5> materials{};

 protected:
  void ShowView() override;
};

}  // namespace gameplay
