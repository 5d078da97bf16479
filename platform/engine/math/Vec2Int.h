/*
 * Does exact 2D arithmetic on whole numbers and converts to and from Vec2. Results stay in int
 * except lengths and distances, which take an integer squared length and then a float root.
 * Nothing guards against int overflow, so callers keep components small enough for the sums and
 * products they ask for. Exact equality and the matching std::hash at the end let the type serve
 * as a key in unordered containers.
 */
#pragma once
// Two-component int vector: grid cells, pixel sizes.
#include <cmath>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vec2.h"

namespace engine {

struct Vec2Int {
  int x = 0;
  int y = 0;

  constexpr Vec2Int() = default;
  constexpr Vec2Int(int xValue, int yValue) : x(xValue), y(yValue) {}
  // To float is implicit (as in the engine); from float goes through FloorToInt/RoundToInt/CeilToInt.
  constexpr operator Vec2() const {  // NOLINT(google-explicit-constructor)
    // Float holds every whole number only up to 2^24: 16777217 becomes 16777216.
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  static constexpr Vec2Int Zero() { return {0, 0}; }
  static constexpr Vec2Int One() { return {1, 1}; }
  static constexpr Vec2Int Up() { return {0, 1}; }
  static constexpr Vec2Int Down() { return {0, -1}; }
  static constexpr Vec2Int Left() { return {-1, 0}; }
  static constexpr Vec2Int Right() { return {1, 0}; }

  // The sum must fit in an int. With 32-bit int, (32767, 32767) still fits, while (32768, 32768)
  // reaches 2^31, one past the maximum. Magnitude and Distance share this limit, as they convert
  // to float only afterwards.
  constexpr int SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }

  static float Distance(Vec2Int a, Vec2Int b) { return Vec2Int(a.x - b.x, a.y - b.y).Magnitude(); }
  static constexpr Vec2Int Min(Vec2Int a, Vec2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vec2Int Max(Vec2Int a, Vec2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static constexpr Vec2Int Scale(Vec2Int a, Vec2Int b) { return {a.x * b.x, a.y * b.y}; }
  // Clamped component-wise into [min, max].
  constexpr void Clamp(Vec2Int min, Vec2Int max) {
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
  }
  static Vec2Int FloorToInt(Vec2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static Vec2Int CeilToInt(Vec2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
  // Mathf::RoundToInt decides which way halves go, separately for each component.
  static Vec2Int RoundToInt(Vec2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

  constexpr Vec2Int& operator+=(Vec2Int o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2Int& operator-=(Vec2Int o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2Int& operator*=(int s) {
    x *= s;
    y *= s;
    return *this;
  }

  // "(x, y)".
  std::string ToString() const;
};

constexpr Vec2Int operator+(Vec2Int a, Vec2Int b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2Int operator-(Vec2Int a, Vec2Int b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2Int operator-(Vec2Int v) { return {-v.x, -v.y}; }
constexpr Vec2Int operator*(Vec2Int v, int s) { return {v.x * s, v.y * s}; }
constexpr Vec2Int operator*(int s, Vec2Int v) { return {v.x * s, v.y * s}; }
constexpr Vec2Int operator*(Vec2Int a, Vec2Int b) { return {a.x * b.x, a.y * b.y}; }
// Truncates towards zero, like int division.
constexpr Vec2Int operator/(Vec2Int v, int s) { return {v.x / s, v.y / s}; }
// Exact, unlike the comparison of Vec2, so equal vectors also hash equally.
constexpr bool operator==(Vec2Int a, Vec2Int b) { return a.x == b.x && a.y == b.y; }

std::ostream& operator<<(std::ostream& out, Vec2Int v);

}  // namespace engine

template <>
struct std::hash<engine::Vec2Int> {
  std::size_t operator()(engine::Vec2Int v) const noexcept {
    // Puts x in the upper 32 bits and y in the lower, so different vectors give different packed
    // values. The inner casts to unsigned stop a negative y from sign-extending over x: (1, -1)
    // packs to 0x00000001FFFFFFFF.
    const auto packed = (static_cast<unsigned long long>(static_cast<unsigned int>(v.x)) << 32) |
                        static_cast<unsigned int>(v.y);
    return std::hash<unsigned long long>{}(packed);
  }
};
