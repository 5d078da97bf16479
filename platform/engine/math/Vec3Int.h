/*
 * Does exact 3D arithmetic on whole numbers and links Vec2Int, Vec3Int and Vec3 through
 * conversions. Conversions that add a zero z or go to float are implicit, while dropping z or
 * leaving float must be written out. Arithmetic stays in int with no overflow checks; Magnitude
 * and Distance switch to float just before the root. Exact equality and the std::hash at the end
 * work together for unordered containers.
 */
#pragma once
// Three-component int vector: grid cells with height, voxel coordinates.
#include <cmath>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/engine/math/Vec3.h"

namespace engine {

struct Vec3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vec3Int() = default;
  constexpr Vec3Int(int xValue, int yValue, int zValue = 0) : x(xValue), y(yValue), z(zValue) {}
  // Widening (from 2D, to float) is implicit; dropping z must be asked for.
  constexpr Vec3Int(Vec2Int v) : x(v.x), y(v.y) {}  // NOLINT(google-explicit-constructor)
  constexpr explicit operator Vec2Int() const { return {x, y}; }
  constexpr operator Vec3() const {  // NOLINT(google-explicit-constructor)
    // Components beyond 2^24 in size may be rounded, as a float has 24 significant bits.
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  static constexpr Vec3Int Zero() { return {0, 0, 0}; }
  static constexpr Vec3Int One() { return {1, 1, 1}; }
  static constexpr Vec3Int Up() { return {0, 1, 0}; }
  static constexpr Vec3Int Down() { return {0, -1, 0}; }
  static constexpr Vec3Int Left() { return {-1, 0, 0}; }
  static constexpr Vec3Int Right() { return {1, 0, 0}; }
  static constexpr Vec3Int Forward() { return {0, 0, 1}; }
  static constexpr Vec3Int Back() { return {0, 0, -1}; }

  // The three squares are summed in int and must fit. With 32-bit int, equal components may go up
  // to 26754; at 26755 the sum is 2147490075, above the maximum of 2147483647. Magnitude and
  // Distance have the same limit.
  constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }

  static float Distance(Vec3Int a, Vec3Int b) { return Vec3Int(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude(); }
  static constexpr Vec3Int Min(Vec3Int a, Vec3Int b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vec3Int Max(Vec3Int a, Vec3Int b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static constexpr Vec3Int Scale(Vec3Int a, Vec3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Clamped component-wise into [min, max].
  constexpr void Clamp(Vec3Int min, Vec3Int max) {
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
    z = Mathf::Clamp(z, min.z, max.z);
  }
  static Vec3Int FloorToInt(Vec3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
  }
  static Vec3Int CeilToInt(Vec3 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
  }
  // Each axis is rounded by itself, with halves going the way Mathf::RoundToInt decides.
  static Vec3Int RoundToInt(Vec3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
  }

  constexpr Vec3Int& operator+=(Vec3Int o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3Int& operator-=(Vec3Int o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3Int& operator*=(int s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }

  // "(x, y, z)".
  std::string ToString() const;
};

constexpr Vec3Int operator+(Vec3Int a, Vec3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3Int operator-(Vec3Int a, Vec3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3Int operator-(Vec3Int v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3Int operator*(Vec3Int v, int s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3Int operator*(int s, Vec3Int v) { return {v.x * s, v.y * s, v.z * s}; }
// Component-wise, the same result as Scale: (1, 2, 3) * (4, 5, 6) is (4, 10, 18), not a dot
// product.
constexpr Vec3Int operator*(Vec3Int a, Vec3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Truncates towards zero, like int division.
constexpr Vec3Int operator/(Vec3Int v, int s) { return {v.x / s, v.y / s, v.z / s}; }
// No tolerance, unlike Vec3, which keeps equality consistent with the hash below.
constexpr bool operator==(Vec3Int a, Vec3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

std::ostream& operator<<(std::ostream& out, Vec3Int v);

}  // namespace engine

// Three 32-bit components do not fit in a 64-bit value, so different vectors can share a hash; an
// unordered container then tells them apart with operator==.
template <>
struct std::hash<engine::Vec3Int> {
  std::size_t operator()(engine::Vec3Int v) const noexcept {
    // Boost-style combine over the three components.
    std::size_t seed = 0;
    // The order of the components is part of the result, so changing it changes the hashes.
    for (const int component : {v.x, v.y, v.z}) {
      // The shifted seed carries earlier components into each step, so (1, 2, 3) and (3, 2, 1) are
      // mixed differently. Without the added constant, components hashing to 0 would leave a zero
      // seed at 0.
      seed ^= std::hash<int>{}(component) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
  }
};
