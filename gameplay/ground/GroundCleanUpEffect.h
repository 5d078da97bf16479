#pragma once
// The sweep's colour particles: an orthographic camera over the floor is rendered by hand on even frames
// into a target of one texel per cell, read back as the emitter shape's texture, and the lifted colours
// fly to two screen-fixed targets: [1] for the colour of the player in seat 1, [0] for every other.
#include <array>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/render/scene/Particle.h"
#include "systems/enums/ColorType.h"

namespace engine {
class Transform;
}

namespace render {
class Camera;
class ParticleSystem;
}  // namespace render

namespace gameplay {

class GroundColorTexture;

class GroundCleanUpEffect : public engine::Cloneable<GroundCleanUpEffect, engine::Behaviour> {
 public:
  // Hue of each colour as a fraction of the circle, and how far a particle's hue may lie from it.
  static constexpr std::array<float, 5> playerColorHue = {0.11388f, 0.56666f, 0.39722f, 0.90833f, 0.76388f};
  static constexpr float playerColorHueAllowRange = 0.06f;

  // Editor data
  engine::Ref<render::Camera> groundColorCamera;
  engine::Ref<render::ParticleSystem> groundColorParticleSystem;  // else the one on this node
  engine::Ref<render::ParticleSystem> flipParticle;
  engine::Ref<render::ParticleSystem> effectScanLine;
  std::array<engine::Ref<engine::Transform>, 2> groundColorParticleTarget;
  float groundColorParticleEmitterZOffset = -0.5f;
  float groundColorParticleDelayMove = 0.5f;
  float groundColorParticleForce = 2.0f;
  float groundColorParticleMoveSpeed = 2.0f;

  int aliveParticleCount = 0;
  int playerColorTypeIndex = -1;
  int opponentColorTypeIndex = -1;
  // [colour][0]: fractional part of hue - range; [1]: of hue + range.
  std::array<std::array<float, 2>, 5> playerColorHueAllowMinMax{};

  // The hue ranges, the camera off, the targets under the main camera (when there is one yet), the
  // particle buffer at the system's maximum.
  void InitGroundColorParticle();
  // Within the range of the seat-1 colour, bounds included; false without that colour.
  bool isPpponentColor(float hue) const;
  // 1 for the seat-1 colour's hue, else 0.
  int TargetIndexOf(float hue) const { return isPpponentColor(hue) ? 1 : 0; }

  // Starts the particles of one sweep: seats 0 and 1 give the two colours (NoColor for a missing seat).
  void PlayGroundColorParticle(bool sphere, int x, int y, float duration, float rangeMax, GroundColorTexture& texture,
                               systems::ColorType seat0, systems::ColorType seat1);

 private:
  engine::Routine Capture(bool sphere, int y, float duration, float rangeMax, GroundColorTexture* texture);
  engine::Routine Flight();
  void AttachTargets();
  render::ParticleSystem* System();

  std::vector<render::Particle> groundColorParticles_;
  bool targetsAttached_ = false;
};

}  // namespace gameplay
