#pragma once
// Seeded pseudo-random numbers, identical on every platform and standard library: xoshiro128** seeded
// through splitmix64, with every mapping below written out (no std:: distributions). The engine owns one.
//
// Mappings, with u = NextUInt():
//   Value()            (u >> 8) / 16777215: 2^24 evenly spaced values from 0 to 1, both included.
//   Range(int a, int b) a + ((u * (b - a)) >> 32) in 64 bits, for b > a; b itself is never returned. The
//                      bias is below (b - a) / 2^32. b <= a returns a without drawing.
//   Range(float a, b)  a + (b - a) * Value(), clamped between a and b (so both ends can occur).
//   InsideUnitCircle / InsideUnitSphere: components 2 * Value() - 1, redrawn until the squared length is
//                      at most 1.
//   OnUnitCircle / OnUnitSphere: the same draws, also rejecting squared lengths below 1e-4, then divided
//                      by their length.
#include <cstdint>

#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace engine {

class Random {
 public:
  struct State {
    std::uint32_t words[4] = {0, 0, 0, 0};
  };

  explicit Random(std::uint64_t seed = 0) { Seed(seed); }

  void Seed(std::uint64_t seed);
  State GetState() const { return state_; }
  // An all-zero state (which xoshiro can never leave) is replaced by the state of Seed(0).
  void SetState(const State& state);

  std::uint32_t NextUInt();
  float Value();
  int Range(int min, int max);
  float Range(float min, float max);
  Vec2 InsideUnitCircle();
  Vec2 OnUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

 private:
  float Signed() { return 2.0f * Value() - 1.0f; }

  State state_;
};

}  // namespace engine
