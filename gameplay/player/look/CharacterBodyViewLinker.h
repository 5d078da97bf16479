#pragma once
// On a body template: the body mesh of each team colour and the two face quads, so a skin can switch
// the colour and paint the faces without knowing the template's layout.
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "systems/enums/ColorType.h"

namespace render {
class MeshRenderer;
}

namespace gameplay {

class CharacterBodyViewLinker : public engine::Cloneable<CharacterBodyViewLinker, engine::Behaviour> {
 public:
  engine::Ref<render::MeshRenderer> eyesMesh;
  engine::Ref<render::MeshRenderer> mouthMesh;
  engine::Ref<render::MeshRenderer> yellowMesh;
  engine::Ref<render::MeshRenderer> blueMesh;
  engine::Ref<render::MeshRenderer> greenMesh;
  engine::Ref<render::MeshRenderer> pinkMesh;
  engine::Ref<render::MeshRenderer> purpleMesh;

  // Null for NoColor or any other value.
  render::MeshRenderer* GetBodyMesh(systems::ColorType colour) const;
  // Hides the five bodies, then shows the colour's one (none for NoColor).
  void SetBodyMesh(systems::ColorType colour);
  render::MeshRenderer* GetEyesMesh() const { return eyesMesh.Get(); }
  render::MeshRenderer* GetMouthMesh() const { return mouthMesh.Get(); }
};

}  // namespace gameplay
