/*
 * Emits, moves and draws particles. Advance() ages and moves the live ones, then
 * EmitOverInterval() turns the elapsed time into burst and rate counts, which Emit() caps and
 * EmitOne() makes into particles. Positions and velocities are kept in simulation space:
 * SimulationToWorld() takes them out for Bounds() and CollectDraws(), and its inverse brings in
 * gravity and new emission points. Random values all come from random_, so reordering the draws in
 * EmitOne() changes what a given seed produces.
 */
#include "platform/render/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/texture/Texture.h"

namespace render {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

constexpr std::uint64_t kParticleSeed = 0x9A57C1E5EEDull;
const Vec3 kGravity(0.0f, -9.81f, 0.0f);

// The counter lives in the RenderWorld, so indices restart with a new one. Without a current world
// the index is 0, and systems made that way share a seed.
int NextCreationIndex() {
  RenderWorld* world = RenderWorld::CurrentOrNull();
  return world != nullptr ? world->particleSystemsMade++ : 0;
}

float Draw(engine::Random& random, const MinMax& range) { return random.Range(range.min, range.max); }

}  // namespace

// Relies on the members being declared in this order, as each initializer reads the one before.
// The unsigned product wraps; its odd factor keeps different indices on different seeds.
ParticleSystem::ParticleSystem()
    : creationIndex_(NextCreationIndex()),
      seed_(kParticleSeed + static_cast<std::uint64_t>(creationIndex_) * 0x9E3779B97F4A7C15ull),
      random_(seed_) {}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other),
      main_(other.main_),
      emission_(other.emission_),
      shape_(other.shape_),
      overLifetime_(other.overLifetime_),
      creationIndex_(NextCreationIndex()),
      seed_(kParticleSeed + static_cast<std::uint64_t>(creationIndex_) * 0x9E3779B97F4A7C15ull),
      random_(seed_) {}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  RenderWorld::For(*this).Add(*this);
  // OnDisable() leaves playing_ and the particles alone, so a system disabled while playing
  // carries on where it was instead of restarting.
  if (main_.playWhenEnabled && !playing_) Play();
}

void ParticleSystem::OnDisable() {
  RenderWorld::For(*this).Remove(*this);
  Renderer::OnDisable();
}

void ParticleSystem::Play() {
  // A second call while playing must not reset time_, or the start delay and bursts would run
  // again.
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0;
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const std::size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int n) {
  // The inner max keeps the upper limit from going below 0, which std::clamp requires. With n =
  // 50, a span of 20 and maxParticles 10, 10 are taken.
  const int count = std::clamp(n, 0, std::min(static_cast<int>(particles.size()), std::max(0, main_.maxParticles)));
  particles_.assign(particles.begin(), particles.begin() + count);
}

Mat4 ParticleSystem::SimulationToWorld() const {
  switch (main_.simulationSpace) {
    case SimulationSpace::Local: return GetTransform().LocalToWorldMatrix();
    case SimulationSpace::World: return Mat4::Identity();
    case SimulationSpace::Custom:
      if (engine::Node* node = main_.customSpace.Get()) return node->GetTransform().LocalToWorldMatrix();
      return Mat4::Identity();
  }
  return Mat4::Identity();
}

Mat4 ParticleSystem::WorldToSimulation() const { return SimulationToWorld().Inverse(); }

void ParticleSystem::Advance(float dt) {
  dt *= main_.simulationSpeed;
  // Written as a negated test so that NaN is rejected too. A simulation speed of 0 freezes
  // everything, ageing included.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;

  // Expiry comes first, so dead particles are not moved and their places are free for this step's
  // emission.
  std::erase_if(particles_, [dt](Particle& p) {
    p.remainingLifetime -= dt;
    return p.remainingLifetime <= 0.0f;
  });
  if (!particles_.empty()) {
    // Gravity is defined in world space but velocities are in simulation space. Under a rotated
    // node in Local space it still pulls towards world down.
    const Vec3 gravity = WorldToSimulation().MultiplyVector(kGravity * main_.gravityModifier);
    for (Particle& p : particles_) {
      // Velocity is updated before position, so the move already uses the new velocity.
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
      // Runs from 0 at birth to 1 at death: a start lifetime of 5 with 4 remaining gives 0.2. A
      // particle given through SetParticles() may have no start lifetime; it counts as fully aged.
      const float age = p.startLifetime > 0.0f ? engine::Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 1.0f;
      p.color = overLifetime_.colorEnabled ? p.startColor * overLifetime_.color.Evaluate(age) : p.startColor;
      p.size = overLifetime_.sizeEnabled
                   ? p.startSize * engine::Mathf::LerpUnclamped(overLifetime_.sizeStart, overLifetime_.sizeEnd, age)
                   : p.startSize;
    }
  }

  // Emission follows the movement, so new particles stay at their emission point until the next
  // step.
  if (emitting_) {
    const double from = time_;
    time_ += static_cast<double>(dt);
    EmitOverInterval(from, time_);
  }
  // A one-shot system counts as playing until its last particle is gone; only then can Play()
  // start it again without a Stop().
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitOverInterval(double from, double to) {
  const double a0 = from - main_.startDelay, b = to - main_.startDelay;
  if (b <= 0.0) return;
  // Drops the part of the step that falls within the start delay: with a delay of 1, a step from
  // 0.9 to 1.1 emits for [0, 0.1).
  double a = std::max(a0, 0.0);
  // The floor keeps the divisions below away from zero and bounds the cycles per step.
  const double duration = std::max(static_cast<double>(main_.duration), 1e-4);
  // Within one cycle, [x, y) in cycle seconds: bursts whose time falls inside, and the rate's particles
  // counted from the cycle's start, so a cycle always gives floor(rate × duration) of them.
  auto emitSpan = [this](double x, double y) {
    if (!emission_.enabled) return;
    for (const ParticleBurst& burst : emission_.bursts) {
      // Half-open, so a burst on the boundary between two steps fires once, in the later one.
      if (burst.time >= x && burst.time < y) Emit(burst.count);
    }
    const double rate = std::max(0.0f, emission_.rateOverTime);
    // Differences of running totals carry fractions over between steps. At rate 10, steps of 0.25
    // s give floor(2.5) − 0 = 2, then floor(5) − floor(2.5) = 3.
    Emit(static_cast<int>(std::floor(rate * y) - std::floor(rate * x)));
  };
  if (!main_.looping) {
    if (a < duration) emitSpan(a, std::min(b, duration));
    if (b >= duration) emitting_ = false;
    return;
  }
  // A step can cross cycle ends, so it is split there. With duration 5, the step from 4.9 to 5.2
  // becomes [4.9, 5) and then [0, 0.2) of the next cycle, which lets early bursts fire again.
  while (a < b) {
    const double cycleStart = std::floor(a / duration) * duration;
    const double end = std::min(b, cycleStart + duration);
    emitSpan(a - cycleStart, end - cycleStart);
    if (end <= a) break;  // steps too small to move on
    a = end;
  }
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) {
    // Particles over the limit are dropped, not postponed, since time_ has already moved on.
    if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
    EmitOne();
  }
}

// Picks a point and direction from the shape, takes them through world space into simulation
// space, then draws the remaining start values. u and v record where on the shape the point lies,
// for the texture tint.
void ParticleSystem::EmitOne() {
  Vec3 point, direction = Vec3::Forward();
  float u = 0.5f, v = 0.5f;
  bool inWorld = false;
  if (shape_.enabled) {
    switch (shape_.type) {
      case ShapeType::Sphere: {
        const Vec3 q = random_.InsideUnitSphere();
        point = q * shape_.radius;
        // A point almost at the centre has no usable direction and keeps the forward default.
        if (q.SqrMagnitude() > 1e-12f) direction = q.Normalized();
        u = (q.x + 1.0f) * 0.5f;
        v = (q.y + 1.0f) * 0.5f;
        break;
      }
      case ShapeType::Circle: {
        const engine::Vec2 c = random_.InsideUnitCircle();
        point = Vec3(c.x, c.y, 0.0f) * shape_.radius;
        if (c.SqrMagnitude() > 1e-12f) direction = Vec3(c.x, c.y, 0.0f).Normalized();
        u = (c.x + 1.0f) * 0.5f;
        v = (c.y + 1.0f) * 0.5f;
        break;
      }
      case ShapeType::Box: {
        point = Vec3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f));
        u = point.x + 0.5f;
        v = point.y + 0.5f;
        break;
      }
      case ShapeType::Mesh: {
        const MeshRenderer* renderer = shape_.meshRenderer.Get();
        const Mesh* mesh = renderer != nullptr ? renderer->Mesh().get() : nullptr;
        if (mesh != nullptr && mesh->VertexCount() > 0) {
          const int index = random_.Range(0, static_cast<int>(mesh->VertexCount()));
          const Vec3 local = mesh->Positions()[static_cast<std::size_t>(index)];
          const Mat4 toWorld = renderer->GetTransform().LocalToWorldMatrix();
          point = toWorld.MultiplyPoint3x4(local);
          if (!mesh->Normals().empty()) {
            // The inverse transpose keeps normals perpendicular to the surface under non-uniform
            // scale.
            direction = toWorld.Inverse().Transpose().MultiplyVector(mesh->Normals()[static_cast<std::size_t>(index)]).Normalized();
          }
          const engine::Bounds b = mesh->LocalBounds();
          const Vec3 size = b.Size();
          u = size.x > 0.0f ? (local.x - b.Min().x) / size.x : 0.5f;
          v = size.y > 0.0f ? (local.y - b.Min().y) / size.y : 0.5f;
          // The point already has the mesh node's transform, so the shape's and this node's must
          // not be applied on top. With no usable mesh this stays false and the particle starts
          // from the shape's origin.
          inWorld = true;
        }
        break;
      }
    }
  }
  Vec3 worldPoint = point, worldDirection = direction;
  if (!inWorld) {
    const Mat4 shapeMatrix = Mat4::TRS(shape_.position, engine::Quat::Euler(shape_.rotation), shape_.scale);
    const Vec3 local = shapeMatrix.MultiplyPoint3x4(point);
    // Directions take the shape's rotation but not its scale or position.
    const Vec3 localDirection = engine::Quat::Euler(shape_.rotation) * direction;
    worldPoint = GetTransform().TransformPoint(local);
    worldDirection = GetTransform().TransformDirection(localDirection);
  }

  Particle p;
  const Mat4 toSimulation = WorldToSimulation();
  p.position = toSimulation.MultiplyPoint3x4(worldPoint);
  const float lifetime = Draw(random_, main_.startLifetime);
  const float speed = Draw(random_, main_.startSpeed);
  const float size = Draw(random_, main_.startSize);
  Color color = main_.startColor;
  if (main_.randomStartColor) color = Color::LerpUnclamped(main_.startColor, main_.startColorMax, random_.Value());
  if (shape_.texture != nullptr) {
    const Texture& t = *shape_.texture;
    // u = 1 would land one past the last texel: with width 4, floor(4) is clamped to 3.
    const int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(t.Width()))), 0, t.Width() - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(t.Height()))), 0, t.Height() - 1);
    color = color * t.GetPixel(x, y);
  }
  // Normalized after the transform, so a scaled simulation space does not alter the speed, which
  // is in simulation units.
  p.velocity = toSimulation.MultiplyVector(worldDirection).Normalized() * speed;
  p.startLifetime = lifetime;
  p.remainingLifetime = lifetime;
  p.startSize = size;
  p.size = size;
  p.startColor = color;
  p.color = color;
  // Tested after the random draws, so a discarded particle uses up as many of them as a kept one.
  if (lifetime > 0.0f) particles_.push_back(p);
}

engine::Bounds ParticleSystem::Bounds() const {
  const Mat4 toWorld = SimulationToWorld();
  // With no particles the box is a single point at the node.
  if (particles_.empty()) return engine::Bounds(GetTransform().Position(), Vec3::Zero());
  const Vec3 first = toWorld.MultiplyPoint3x4(particles_.front().position);
  Vec3 lo = first, hi = first;
  float largest = 0.0f;
  for (const Particle& p : particles_) {
    const Vec3 w = toWorld.MultiplyPoint3x4(p.position);
    lo = Vec3::Min(lo, w);
    hi = Vec3::Max(hi, w);
    largest = std::max(largest, p.size);
  }
  const Vec3 pad(largest * 0.5f, largest * 0.5f, largest * 0.5f);
  engine::Bounds out;
  out.SetMinMax(lo - pad, hi + pad);
  return out;
}

const std::shared_ptr<render::Material>& ParticleSystem::DefaultMaterial() {
  static const std::shared_ptr<render::Material> material = std::make_shared<render::Material>("Particle");
  return material;
}

// Builds a fresh mesh on each call, because the quads depend on the view's axes. A particle of
// size 2 has its corners 1 unit along right and up from its centre; the size is not scaled by the
// simulation space.
void ParticleSystem::CollectDraws(const CameraView& view, std::vector<DrawItem>& out) const {
  if (particles_.empty()) return;
  const Mat4 toWorld = SimulationToWorld();
  std::vector<Vec3> positions;
  std::vector<engine::Vec2> uvs;
  std::vector<engine::Color32> colors;
  std::vector<std::uint32_t> indices;
  positions.reserve(particles_.size() * 4);
  for (const Particle& p : particles_) {
    const Vec3 c = toWorld.MultiplyPoint3x4(p.position);
    const Vec3 r = view.right * (p.size * 0.5f);
    const Vec3 up = view.up * (p.size * 0.5f);
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), {c - r - up, c - r + up, c + r + up, c + r - up});
    uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    const engine::Color32 color(p.color);
    colors.insert(colors.end(), {color, color, color, color});
    // Indices are offset by the vertices already added: the second particle's start at 4.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  auto mesh = std::make_shared<render::Mesh>();
  const std::size_t count = positions.size();
  mesh->SetPositions(std::move(positions));
  mesh->SetNormals(std::vector<Vec3>(count, -view.forward));
  mesh->SetUVs(std::move(uvs));
  mesh->SetColors(std::move(colors));
  mesh->SetTriangles(std::move(indices));
  const std::shared_ptr<render::Material> material = Material() != nullptr ? Material() : DefaultMaterial();
  // The vertices are already in world space, so the item's matrix must be identity.
  out.push_back(MakeItem(mesh, 0, material, Mat4::Identity()));
}

}  // namespace render
