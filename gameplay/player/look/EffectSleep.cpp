#include "gameplay/player/look/EffectSleep.h"

#include "platform/engine/scene/Node.h"
#include "platform/render/scene/ParticleSystem.h"

namespace gameplay {

void EffectSleep::Wake(engine::Node& node) {
  for (engine::Node* n = &node; n != nullptr; n = n->Parent()) {
    if (n->GetComponent<EffectSleep>() != nullptr) n->SetActive(true);
  }
}

void EffectSleep::Play(render::ParticleSystem* system) {
  if (system == nullptr) return;
  Wake(system->GetNode());
  system->Play();
}

void EffectSleep::OnAfterFrame() {
  for (render::ParticleSystem* system : GetNode().GetComponentsInChildren<render::ParticleSystem>()) {
    if (system->IsEmitting() || system->ParticleCount() > 0) return;
  }
  GetNode().SetActive(false);
}

}  // namespace gameplay
