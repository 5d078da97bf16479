#pragma once
// Particles simulated on the CPU in every back end, deterministically: each system has its own generator,
// seeded at creation from a fixed seed and its creation index in the engine (never the world's game
// generator). Advanced once per frame after the tweens by the scaled frame time × simulation speed, and
// drawn as camera-facing quads with a Particle material.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Random.h"
#include "platform/render/scene/Particle.h"
#include "platform/render/scene/ParticleSettings.h"
#include "platform/render/scene/Renderer.h"

namespace render {

class ParticleSystem : public engine::Cloneable<ParticleSystem, Renderer> {
 public:
  ParticleSystem();
  // Same settings; a new creation index and generator; no particles; not playing.
  ParticleSystem(const ParticleSystem& other);

  ParticleMain& Main() { return main_; }
  ParticleEmission& Emission() { return emission_; }
  ParticleShape& Shape() { return shape_; }
  ParticleOverLifetime& OverLifetime() { return overLifetime_; }

  void Play();
  // Stops emitting; the particles alive live out their lives.
  void Stop();
  void Clear();
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Copies up to out.size() particles; returns how many.
  int GetParticles(std::span<Particle> out) const;
  // The first n become the system's particles (n is clamped to the span and the maximum count).
  void SetParticles(std::span<const Particle> particles, int n);

  int CreationIndex() const { return creationIndex_; }
  std::uint64_t Seed() const { return seed_; }

  // One simulation step of `dt` scaled seconds (before the simulation speed). The particle module calls
  // it each frame.
  void Advance(float dt);

  // From the simulation space to the world.
  engine::Mat4 SimulationToWorld() const;

  engine::Bounds Bounds() const override;
  void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) const override;
  static const std::shared_ptr<render::Material>& DefaultMaterial();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Emit(int count);
  void EmitOne();
  void EmitOverInterval(double from, double to);
  engine::Mat4 WorldToSimulation() const;

  ParticleMain main_;
  ParticleEmission emission_;
  ParticleShape shape_;
  ParticleOverLifetime overLifetime_;

  int creationIndex_ = 0;
  std::uint64_t seed_ = 0;
  engine::Random random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0.0;  // since Play, simulation seconds; double so a cycle's rate adds up exactly
};

}  // namespace render
