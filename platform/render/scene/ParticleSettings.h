#pragma once
// The settings groups of a particle system: main, emission, shape and over-lifetime.
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec3.h"
#include "platform/render/scene/Gradient.h"

namespace engine {
class Node;
}

namespace render {

class MeshRenderer;
class Texture;

// A constant (min == max) or a uniform draw between two values.
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
  MinMax() = default;
  MinMax(float value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
  MinMax(float low, float high) : min(low), max(high) {}
};

enum class SimulationSpace { Local, World, Custom };

struct ParticleMain {
  float duration = 5.0f;
  bool looping = true;
  float startDelay = 0.0f;
  MinMax startLifetime = 5.0f;
  MinMax startSpeed = 5.0f;
  MinMax startSize = 1.0f;
  engine::Color startColor = engine::Color::White();
  // When set, each particle's start colour is drawn between startColor and startColorMax.
  bool randomStartColor = false;
  engine::Color startColorMax = engine::Color::White();
  float gravityModifier = 0.0f;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  engine::Ref<engine::Node> customSpace;
  float simulationSpeed = 1.0f;
  int maxParticles = 1000;
  bool playWhenEnabled = true;
};

struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
};

enum class ShapeType { Sphere, Circle, Box, Mesh };

struct ParticleShape {
  bool enabled = true;
  ShapeType type = ShapeType::Sphere;
  float radius = 1.0f;
  engine::Vec3 position;
  engine::Vec3 rotation;  // Euler degrees
  engine::Vec3 scale = engine::Vec3::One();
  // ShapeType::Mesh: emit from its vertices in world space, along their normals.
  engine::Ref<MeshRenderer> meshRenderer;
  // Tints the start colour by the texel under the emission point: the shape's local x-y square mapped to
  // UV 0–1, point sampled, clamped.
  std::shared_ptr<render::Texture> texture;
};

struct ParticleOverLifetime {
  bool colorEnabled = false;
  Gradient color;
  bool sizeEnabled = false;
  float sizeStart = 1.0f;
  float sizeEnd = 1.0f;
};

}  // namespace render
