#include "platform/engine/math/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

// Keep a * b + c as two roundings: a fused multiply-add would change results between machines.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace engine {
namespace {

// The permutation is built here, not listed, from a fixed seed, so it is the same in every build.
constexpr std::uint64_t kPermutationSeed = 0x6d75726c6f6e6f69ULL;

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// 256 shuffled byte values, repeated once so that p[p[x] + y + 1] needs no wrap.
std::array<std::uint8_t, 512> BuildPermutation() {
  std::array<std::uint8_t, 512> p{};
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  std::uint64_t state = kPermutationSeed;
  for (std::uint32_t i = 255; i > 0; --i) {
    const std::uint64_t draw = SplitMix64(state) >> 32;
    const auto j = static_cast<std::size_t>((draw * (i + 1)) >> 32);
    std::swap(p[i], p[j]);
  }
  for (std::size_t i = 0; i < 256; ++i) p[i + 256] = p[i];
  return p;
}

const std::array<std::uint8_t, 512>& Permutation() {
  static const std::array<std::uint8_t, 512> table = BuildPermutation();
  return table;
}

// Quintic fade: zero first and second derivatives at 0 and 1, so cells join without creases.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Eight gradients: the four diagonals (length sqrt 2) and the four axes. With them |noise| <= 1.
double Gradient(std::uint8_t hash, double x, double y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

// Lattice cell of a coordinate, reduced to 0..255 without overflowing for huge values.
std::size_t Cell(double floored) {
  double wrapped = std::fmod(floored, 256.0);
  if (wrapped < 0.0) wrapped += 256.0;
  return static_cast<std::size_t>(wrapped) & 255u;
}

}  // namespace

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const auto& p = Permutation();
  const double floorX = std::floor(static_cast<double>(x));
  const double floorY = std::floor(static_cast<double>(y));
  const std::size_t cellX = Cell(floorX);
  const std::size_t cellY = Cell(floorY);
  const double fx = static_cast<double>(x) - floorX;
  const double fy = static_cast<double>(y) - floorY;
  const double u = Fade(fx);
  const double v = Fade(fy);
  const std::size_t a = p[cellX];
  const std::size_t b = p[cellX + 1];
  const double bottom = Lerp(Gradient(p[a + cellY], fx, fy), Gradient(p[b + cellY], fx - 1.0, fy), u);
  const double top =
      Lerp(Gradient(p[a + cellY + 1], fx, fy - 1.0), Gradient(p[b + cellY + 1], fx - 1.0, fy - 1.0), u);
  const double noise = Lerp(bottom, top, v);
  const double mapped = (noise + 1.0) * 0.5;
  return static_cast<float>(mapped < 0.0 ? 0.0 : (mapped > 1.0 ? 1.0 : mapped));
}

}  // namespace engine
