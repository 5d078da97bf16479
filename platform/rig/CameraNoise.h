#pragma once
// Shake added to the rig's output (never to the virtual camera itself): each position axis (units, in
// the camera's own axes) and rotation axis (degrees) moves by gain x amplitude x n(t), where n is a
// smooth noise in [-1, 1] of the rig's scaled time with a fixed seed per channel. It draws nothing from
// the engine's random generator, so every run and every back end shakes alike; a gain of 0 adds
// exactly nothing.
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"

namespace rig {

class CameraNoise : public engine::Cloneable<CameraNoise, engine::Behaviour> {
 public:
  // Amplitudes per unit of gain. Tuned by eye on the arena at 45 units: at the game's shake strengths
  // (2 to 6) this reads as a short jolt rather than a wobble.
  struct Profile {
    engine::Vec3 positionAmplitude{0.1f, 0.1f, 0.0f};
    engine::Vec3 rotationAmplitude{0.5f, 0.5f, 0.3f};
    float frequency = 6.0f;  // Hz
  };

  CameraNoise() = default;
  CameraNoise(const CameraNoise&) = default;

  float AmplitudeGain() const { return gain_; }
  void SetAmplitudeGain(float gain) { gain_ = gain; }
  const Profile& GetProfile() const { return profile_; }
  void SetProfile(const Profile& profile) { profile_ = profile; }

  // The offsets at rig time `time`: position along the camera's right, up and forward; rotation as
  // Euler degrees about the camera's own axes.
  void Offsets(double time, engine::Vec3& position, engine::Vec3& rotation) const;

  // The channel's noise in [-1, 1].
  static float Channel(double time, float frequency, int channel);

 private:
  float gain_ = 1.0f;
  Profile profile_;
};

}  // namespace rig
