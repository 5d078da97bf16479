/*
 * Implements 4x4 matrices stored column by column, with the translation in m[12] to m[14]. Vectors
 * are columns on the right of the matrix, so in a * b the effect of b comes first. The element,
 * row and column accessors go through CheckedIndex, while the rest indexes m directly. Determinant
 * and Inverse share ComputeMinors.
 */
#include "platform/engine/math/Mat4.h"

#include <ostream>

#include "platform/engine/core/Error.h"
#include "platform/engine/math/FormatFixed.h"

namespace engine {
namespace {

// Row 1, column 3 maps to 3 * 4 + 1 = 13. It throws before the element is touched, so a failed Set
// changes nothing. The row and column accessors pass 0 for the other index to check just their
// own.
int CheckedIndex(int row, int column) {
  if (row < 0 || row > 3 || column < 0 || column > 3) throw Error("Invalid matrix index!");
  return column * 4 + row;
}

// Determinant and Inverse expand by the 2x2 minors of the top two rows (s) and of the bottom two (c).
struct Minors {
  // The matrix unpacked as a[row][column], in double because the product of two floats is exact
  // there.
  double a[4][4];
  double s[6];
  double c[6];
  double determinant;
};

// Both sets of minors list their column pairs in the order 01, 02, 03, 12, 13, 23; s takes rows 0
// and 1, c takes rows 2 and 3. Inverse relies on this order.
Minors ComputeMinors(const float (&m)[16]) {
  Minors r{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) r.a[row][column] = m[column * 4 + row];
  }
  const auto& a = r.a;
  r.s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  r.s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  r.s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  r.s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  r.s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  r.s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  r.c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  r.c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  r.c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  r.c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  r.c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  r.c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  // Each s is paired with the c of the two other columns, so the indices add up to 5. For Scale(2,
  // 3, 4) only s[0] = 6 and c[5] = 4 are nonzero, giving 24.
  r.determinant = r.s[0] * r.c[5] - r.s[1] * r.c[4] + r.s[2] * r.c[3] + r.s[3] * r.c[2] - r.s[4] * r.c[1] +
                  r.s[5] * r.c[0];
  return r;
}

}  // namespace

Mat4 Mat4::TRS(Vec3 translation, Quat rotation, Vec3 scale) {
  Mat4 result = Rotate(rotation);
  for (int row = 0; row < 3; ++row) {
    // Scaling the columns of the rotation equals Rotate * Scale: points are scaled, then rotated,
    // then moved. The bottom row is left alone.
    result.m[0 + row] *= scale.x;
    result.m[4 + row] *= scale.y;
    result.m[8 + row] *= scale.z;
  }
  result.m[12] = translation.x;
  result.m[13] = translation.y;
  result.m[14] = translation.z;
  return result;
}

Mat4 Mat4::Translate(Vec3 translation) {
  // Relies on a default Mat4 being the identity, as Scale does too.
  Mat4 result;
  result.m[12] = translation.x;
  result.m[13] = translation.y;
  result.m[14] = translation.z;
  return result;
}

// Expects a unit quaternion, since nothing here normalizes q. Each Vec4 is one column. For a
// quarter turn about z, zz and wz are both 0.5, so the first column becomes (0, 1, 0, 0) and the x
// axis lands on y.
Mat4 Mat4::Rotate(Quat q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {Vec4(1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f),
          Vec4(2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f),
          Vec4(2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f),
          Vec4(0.0f, 0.0f, 0.0f, 1.0f)};
}

Mat4 Mat4::Scale(Vec3 scale) {
  Mat4 result;
  result.m[0] = scale.x;
  result.m[5] = scale.y;
  result.m[10] = scale.z;
  return result;
}

float Mat4::Get(int row, int column) const { return m[CheckedIndex(row, column)]; }

void Mat4::Set(int row, int column, float value) { m[CheckedIndex(row, column)] = value; }

Vec4 Mat4::GetColumn(int column) const {
  const int base = CheckedIndex(0, column);
  return {m[base], m[base + 1], m[base + 2], m[base + 3]};
}

Vec4 Mat4::GetRow(int row) const {
  // Neighbours in a row lie 4 apart: row 1 reads m[1], m[5], m[9] and m[13].
  const int base = CheckedIndex(row, 0);
  return {m[base], m[base + 4], m[base + 8], m[base + 12]};
}

void Mat4::SetColumn(int column, Vec4 value) {
  const int base = CheckedIndex(0, column);
  m[base] = value.x;
  m[base + 1] = value.y;
  m[base + 2] = value.z;
  m[base + 3] = value.w;
}

void Mat4::SetRow(int row, Vec4 value) {
  const int base = CheckedIndex(row, 0);
  m[base] = value.x;
  m[base + 4] = value.y;
  m[base + 8] = value.z;
  m[base + 12] = value.w;
}

float Mat4::Determinant() const { return static_cast<float>(ComputeMinors(m).determinant); }

Mat4 Mat4::Inverse() const {
  const Minors r = ComputeMinors(m);
  // Only a determinant of exactly zero counts as singular, and the zero matrix is how callers can
  // tell.
  if (r.determinant == 0.0) return Zero();
  const auto& a = r.a;
  const auto& s = r.s;
  const auto& c = r.c;
  double b[4][4];
  // b is the adjugate: its columns 0 and 1 are built from the c minors, columns 2 and 3 from the s
  // minors. For Scale(2, 3, 4), b[0][0] is 3 * 4 = 12, and dividing by the determinant 24 gives
  // 0.5.
  b[0][0] = a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3];
  b[0][1] = -a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3];
  b[0][2] = a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3];
  b[0][3] = -a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3];
  b[1][0] = -a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1];
  b[1][1] = a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1];
  b[1][2] = -a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1];
  b[1][3] = a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1];
  b[2][0] = a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0];
  b[2][1] = -a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0];
  b[2][2] = a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0];
  b[2][3] = -a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0];
  b[3][0] = -a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0];
  b[3][1] = a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0];
  b[3][2] = -a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0];
  b[3][3] = a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0];
  const double scale = 1.0 / r.determinant;
  Mat4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      result.m[column * 4 + row] = static_cast<float>(b[row][column] * scale);
    }
  }
  return result;
}

Mat4 Mat4::Transpose() const {
  Mat4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) result.m[column * 4 + row] = m[row * 4 + column];
  }
  return result;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  const Vec4 v = *this * Vec4(p.x, p.y, p.z, 1.0f);
  // Perspective divide: with a bottom row of 0, 0, 0, 1 w is 1 and nothing changes, but a point
  // mapped to w = 0 gets infinite or NaN components.
  const float inverseW = 1.0f / v.w;
  return {v.x * inverseW, v.y * inverseW, v.z * inverseW};
}

std::string Mat4::ToString() const {
  std::string text;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      text += FormatFixed(m[column * 4 + row], 5);
      // The last row ends in a newline as well.
      text += column < 3 ? '\t' : '\n';
    }
  }
  return text;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  // Summing into a separate matrix keeps the operands intact, so m = m * m works.
  Mat4 result;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
      result.m[column * 4 + row] = sum;
    }
  }
  return result;
}

Vec4 operator*(const Mat4& a, Vec4 v) {
  const float* m = a.m;
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

bool operator==(const Mat4& a, const Mat4& b) {
  for (int column = 0; column < 4; ++column) {
    // Uses the approximate Vec4 equality, so the tolerance applies to each column, not to the
    // whole matrix.
    if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
  }
  return true;
}

std::ostream& operator<<(std::ostream& out, const Mat4& matrix) { return out << matrix.ToString(); }

}  // namespace engine
