#include "content/arena/GroundScene.h"

#include "content/arena/GroundTemplates.h"
#include "gameplay/arena/presentation/ShaderProptiesController.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/ground/GroundCleanUpEffect.h"
#include "platform/engine/scene/Node.h"
#include "platform/render/scene/ParticleSystem.h"

namespace content {

gameplay::GroundBlockController& BuildGroundNodes(engine::Scene& scene) {
  engine::Node::Create("ShaderProptiesController", scene)->AddComponent<gameplay::ShaderProptiesController>();
  engine::Node* node = engine::Node::Create("GroundBlockController", scene);
  auto* ground = node->AddComponent<gameplay::GroundBlockController>();
  SetUpGroundController(*ground);
  // The lifted colours: emitted by hand from the read-back texture, never on their own.
  auto* particles = node->AddComponent<render::ParticleSystem>();
  particles->Main().playWhenEnabled = false;
  particles->Main().maxParticles = 2000;
  particles->Emission().rateOverTime = 0.0f;
  ground->cleanUpEffect = node->AddComponent<gameplay::GroundCleanUpEffect>();
  return *ground;
}

}  // namespace content
