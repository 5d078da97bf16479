#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row]), acting on column vectors: M * v.
#include <iosfwd>
#include <string>

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/math/Vec4.h"

namespace engine {

struct Mat4 {
  // Identity by default, since a zero matrix maps everything to the origin.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  constexpr Mat4() = default;
  constexpr Mat4(Vec4 column0, Vec4 column1, Vec4 column2, Vec4 column3)
      : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
          column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

  static constexpr Mat4 Identity() { return {}; }
  static constexpr Mat4 Zero() { return {Vec4::Zero(), Vec4::Zero(), Vec4::Zero(), Vec4::Zero()}; }

  // Translation * Rotation * Scale: scales first, then rotates, then moves.
  static Mat4 TRS(Vec3 translation, Quat rotation, Vec3 scale);
  static Mat4 Translate(Vec3 translation);
  static Mat4 Rotate(Quat rotation);
  static Mat4 Scale(Vec3 scale);

  // Rows and columns are 0..3; anything else throws engine::Error.
  float Get(int row, int column) const;
  void Set(int row, int column, float value);
  Vec4 GetColumn(int column) const;
  Vec4 GetRow(int row) const;
  void SetColumn(int column, Vec4 value);
  void SetRow(int row, Vec4 value);
  // The translation part (column 3).
  constexpr Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }

  float Determinant() const;
  // General inverse (computed in double); a singular matrix gives the zero matrix.
  Mat4 Inverse() const;
  Mat4 Transpose() const;

  // With the projective divide by w.
  Vec3 MultiplyPoint(Vec3 point) const;
  // Affine: w taken as 1 and the bottom row ignored. Faster and enough for TRS matrices.
  constexpr Vec3 MultiplyPoint3x4(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Direction: the translation is ignored.
  constexpr Vec3 MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  // Four rows of five-decimal values separated by tabs, each row ending in a newline.
  std::string ToString() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, Vec4 v);
// Column by column with the vectors' approximate equality.
bool operator==(const Mat4& a, const Mat4& b);

std::ostream& operator<<(std::ostream& out, const Mat4& matrix);

}  // namespace engine
