/*
 * Generates repeatable random numbers, ranges and points from four 32-bit words of state. Seed or
 * SetState fills the words, and NextUInt advances them and supplies the bits for Value and both
 * Range overloads. Equal states give equal sequences only if the same calls follow in the same
 * order, since the point functions loop until a candidate fits.
 */
#include "platform/engine/math/Random.h"

#include <cmath>

// Keep a * b + c as two roundings: a fused multiply-add would change results between machines.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

bool AllZero(const Random::State& state) {
  return (state.words[0] | state.words[1] | state.words[2] | state.words[3]) == 0;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // Works on a copy that SplitMix64 advances, so the two calls give different halves of the state.
  std::uint64_t mixer = seed;
  const std::uint64_t first = SplitMix64(mixer);
  const std::uint64_t second = SplitMix64(mixer);
  state_.words[0] = static_cast<std::uint32_t>(first);
  state_.words[1] = static_cast<std::uint32_t>(first >> 32);
  state_.words[2] = static_cast<std::uint32_t>(second);
  state_.words[3] = static_cast<std::uint32_t>(second >> 32);
  // NextUInt maps an all-zero state to itself and would return 0 forever, so at least one bit must
  // be set.
  if (AllZero(state_)) state_.words[0] = 1;
}

void Random::SetState(const State& state) {
  if (AllZero(state)) {
    Seed(0);
    return;
  }
  state_ = state;
}

std::uint32_t Random::NextUInt() {
  std::uint32_t* s = state_.words;
  // The result and t both come from s[1] before it changes; reordering these steps changes the
  // sequence.
  const std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

float Random::Value() {
  // Both operands are exact in float and the division is correctly rounded, so 2^24 - 1 gives exactly 1.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int Random::Range(int min, int max) {
  // An empty range returns min without drawing, so the state does not advance.
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales the draw to [0, span) without a modulo, so max is excluded. For Range(10, 20), a draw
  // of 2^31 gives offset 5 and returns 15. The 64-bit span covers the full int range.
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
  const float value = min + (max - min) * Value();
  const float low = min < max ? min : max;
  const float high = min < max ? max : min;
  // Rounding could push the value just past an end. The ends are sorted first, so min may exceed
  // max.
  return value < low ? low : (value > high ? high : value);
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const float x = Signed();
    const float y = Signed();
    // Rejecting points outside the disc, rather than scaling them back, avoids crowding the edge.
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

Vec2 Random::OnUnitCircle() {
  for (;;) {
    const float x = Signed();
    const float y = Signed();
    const float sqrLength = x * x + y * y;
    // The lower bound keeps the division away from tiny lengths. (0.3, 0.4) has length 0.5 and
    // becomes (0.6, 0.8).
    if (sqrLength <= 1.0f && sqrLength >= 1e-4f) {
      const float length = std::sqrt(sqrLength);
      return {x / length, y / length};
    }
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const float x = Signed();
    const float y = Signed();
    const float z = Signed();
    if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const float x = Signed();
    const float y = Signed();
    const float z = Signed();
    const float sqrLength = x * x + y * y + z * z;
    // Dropping the cube's corners before normalizing keeps directions from clustering towards
    // them.
    if (sqrLength <= 1.0f && sqrLength >= 1e-4f) {
      const float length = std::sqrt(sqrLength);
      return {x / length, y / length, z / length};
    }
  }
}

}  // namespace engine
