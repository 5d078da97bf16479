#include "gameplay/player/look/CharacterBodyViewLinker.h"

#include "platform/engine/scene/Node.h"
#include "platform/render/scene/MeshRenderer.h"

namespace gameplay {

render::MeshRenderer* CharacterBodyViewLinker::GetBodyMesh(systems::ColorType colour) const {
  switch (colour) {
    case systems::ColorType::Yellow: return yellowMesh.Get();
    case systems::ColorType::Blue: return blueMesh.Get();
    case systems::ColorType::Green: return greenMesh.Get();
    case systems::ColorType::Pink: return pinkMesh.Get();
    case systems::ColorType::Purple: return purpleMesh.Get();
    default: return nullptr;
  }
}

void CharacterBodyViewLinker::SetBodyMesh(systems::ColorType colour) {
  for (const auto* mesh : {&yellowMesh, &blueMesh, &greenMesh, &pinkMesh, &purpleMesh}) {
    if (render::MeshRenderer* m = mesh->Get()) m->GetNode().SetActive(false);
  }
  if (render::MeshRenderer* shown = GetBodyMesh(colour)) shown->GetNode().SetActive(true);
}

}  // namespace gameplay
