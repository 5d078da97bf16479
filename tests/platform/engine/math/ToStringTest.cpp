// Texts of the math types as they appear in logs.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/math/Vec3Int.h"
#include "platform/engine/math/Vec4.h"

namespace engine::test {
namespace {

// Pins the number of decimals: two for float vectors, Rect and Bounds, three for Color, five for
// Quat and Mat4, none for the integer types. Anything that compares or parses logged text depends
// on these exact strings.
TEST(MathToString, FixedDecimalsPerType) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  // Several entries hide a rule. -0.004 rounds to zero but keeps its minus sign. Bounds is built
  // from a size of 2 yet prints extents of 1. Mat4 prints row by row with the translation in the
  // last column and a newline after the final row too. Infinities and NaN have fixed spellings.
  const Case cases[] = {
      {Vec2(1, -2.5f).ToString(), "(1.00, -2.50)"},
      {Vec3(0.126f, 1000, -0.004f).ToString(), "(0.13, 1000.00, -0.00)"},
      {Vec4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)"},
      {Quat::Identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)"},
      {Color(1, 0.5f, 0.25f).ToString(), "RGBA(1.000, 0.500, 0.250, 1.000)"},
      {Color32(255, 0, 7, 128).ToString(), "RGBA(255, 0, 7, 128)"},
      {Vec2Int(-3, 4).ToString(), "(-3, 4)"},
      {Vec3Int(1, 2, -3).ToString(), "(1, 2, -3)"},
      {Rect(1, 2, 3, 4).ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)"},
      {Bounds(Vec3(1, 2, 3), Vec3(2, 2, 2)).ToString(),
       "Center: (1.00, 2.00, 3.00), Extents: (1.00, 1.00, 1.00)"},
      {Mat4::Translate({1, 2, 3}).ToString(),
       "1.00000\t0.00000\t0.00000\t1.00000\n0.00000\t1.00000\t0.00000\t2.00000\n"
       "0.00000\t0.00000\t1.00000\t3.00000\n0.00000\t0.00000\t0.00000\t1.00000\n"},
      {Vec3(Mathf::Infinity, -Mathf::Infinity, std::nanf("")).ToString(), "(Infinity, -Infinity, NaN)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(MathToString, StreamsUseTheSameText) {
  // A stream with default formatting must still show the fixed decimals.
  std::ostringstream out;
  out << Vec3(1, 2, 3) << ' ' << Quat::Identity() << ' ' << Vec2Int(1, 2);
  EXPECT_EQ(out.str(), "(1.00, 2.00, 3.00) (0.00000, 0.00000, 0.00000, 1.00000) (1, 2)");
}

}  // namespace
}  // namespace engine::test
