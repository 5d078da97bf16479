// Angles, anchor presets and the dying shake.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/motion/PerlinShaker.h"
#include "utility/motion/RectTransformExtensions.h"
#include "utility/motion/Vector2Extension.h"

namespace utilitytest {
namespace {

using utility::AnchorPresets;
using utility::RectTransformExtensions;
using utility::Vector2Extension;

// Checks vector angles, anchor and pivot presets on a UI rectangle, and a position shake that dies
// away. The angle tests are plain calculations, while the other two need nodes from the headless
// engine. The shake tests record whole runs from the same seed and frame time, so that runs can be
// compared with each other value by value.
TEST(Vectors, AnglesRunCounterClockwiseFromTheXAxis) {
  struct Case {
    engine::Vec2 v;
    float degrees;
  };
  // The tiny vectors test the edges. An angle just below zero, as for (1, -1e-30), rounds to
  // exactly 360 when 360 is added in float, yet the result must stay under 360. (1, -1) is the
  // ordinary case: -45 + 360 = 315.
  for (const Case c : {Case{{0, -1}, 270.0f}, Case{{-1, 0}, 180.0f}, Case{{0, 0}, 0.0f}, Case{{1, 1}, 45.0f},
                       Case{{1, -1e-30f}, 0.0f}, Case{{1e-20f, 0}, 0.0f}, Case{{1, -1}, 315.0f}}) {
    const float angle = Vector2Extension::ToAngle(c.v);
    EXPECT_NEAR(angle, c.degrees, 1e-3) << c.v.x << ", " << c.v.y;
    EXPECT_GE(angle, 0.0f);
    EXPECT_LT(angle, 360.0f);
  }
  EXPECT_EQ(Vector2Extension::FromVector3({1, 2, 3}, Vector2Extension::CovertMethod::yz), engine::Vec2(2, 3));
  EXPECT_EQ(Vector2Extension::Rotate({1, 0}, 90.0f), engine::Vec2(0, 1));
  EXPECT_EQ(Vector2Extension::FromAngle(180.0f), engine::Vec2(-1, 0));
}

class Anchors : public testsupport::HeadlessEngineTest {
 protected:
  engine::RectTransform& Rect() { return *engine::Node::CreateUI("Panel")->GetRectTransform(); }
};

TEST_F(Anchors, SetAnchorMovesThenAnchorsAndRoundTrips) {
  engine::RectTransform& r = Rect();
  // Starts fully stretched, so both anchor corners have to move for the preset to read back as
  // MiddleCenter.
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  RectTransformExtensions::SetAnchor(r, AnchorPresets::MiddleCenter, 10, 0);
  EXPECT_EQ(r.AnchoredPosition(), engine::Vec2(10, 0));
  EXPECT_EQ(r.anchorMin, engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(r.anchorMax, engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(r), AnchorPresets::MiddleCenter);
}

TEST_F(Anchors, BottomStretchChangesNothingAndUnknownRectanglesAreUnknown) {
  engine::RectTransform& r = Rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  // This preset leaves the anchors as they were, so the rectangle still reads as StretchAll.
  RectTransformExtensions::SetAnchor(r, AnchorPresets::BottomStretch, 0, 0);
  EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(r), AnchorPresets::StretchAll);
  EXPECT_EQ(r.AnchoredPosition(), engine::Vec2(0, 0));
  // A corner at 0.2 matches no preset.
  r.anchorMin = {0.2f, 0};
  EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(r), AnchorPresets::UnKnown);
  for (int p = 0; p <= 16; ++p) {
    // Left out because it sets no anchors: reading back would return the preset of the previous
    // round.
    if (p == static_cast<int>(AnchorPresets::BottomStretch)) continue;
    RectTransformExtensions::SetAnchor(r, static_cast<AnchorPresets>(p));
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(r), static_cast<AnchorPresets>(p)) << p;
  }
  RectTransformExtensions::SetPivot(r, utility::PivotPresets::BottomCenter);
  EXPECT_EQ(r.pivot, engine::Vec2(0.5f, 0.0f));
}

class Shake : public testsupport::HeadlessEngineTest {
 protected:
  // The offsets of a 0.5 s shake from (1, 2, 3), frame by frame.
  std::vector<engine::Vec3> Run(bool viaShakePosition, utility::EaseStyle style) {
    Step(0.05);  // every run starts one frame of 0.05 s in: the first shake step reads it
    // Seeding before each run gives all runs the same noise, so any difference between them comes
    // from how the shake was started.
    E().GetRandom().Seed(7);
    engine::Node* node = engine::Node::Create("Shaken");
    engine::Transform& t = node->GetTransform();
    t.SetPosition({1, 2, 3});
    if (viaShakePosition) {
      utility::PerlinShaker::ShakePosition(t, {1, 1, 1}, 0.5f, 3.0f, false, false, style);
    } else {
      utility::PerlinShaker::Instance()->StartRoutine(
          utility::PerlinShaker::Shaking(t, {1, 1, 1}, 0.5f, 3.0f, false, false, style));
    }
    std::vector<engine::Vec3> offsets;
    // Twelve steps of 0.05 s make 0.6 s, longer than the 0.5 s shake, so the offset taken after
    // the loop shows the resting place.
    for (int i = 0; i < 12; ++i) {
      offsets.push_back(t.Position() - engine::Vec3(1, 2, 3));
      Step(0.05);
    }
    offsets.push_back(t.Position() - engine::Vec3(1, 2, 3));
    return offsets;
  }
};

TEST_F(Shake, ItEndsWhereItStartedAndIgnoresTheStyleItIsGiven) {
  const std::vector<engine::Vec3> linear = Run(true, utility::EaseStyle::Linear);
  const std::vector<engine::Vec3> quad = Run(false, utility::EaseStyle::QuadEaseOut);
  const std::vector<engine::Vec3> trueLinear = Run(false, utility::EaseStyle::Linear);
  // ShakePosition was given Linear but matches the routine run with QuadEaseOut, so it doesn't
  // pass its style on. The next line shows that the style does matter when the routine is started
  // directly.
  EXPECT_EQ(linear, quad);
  EXPECT_NE(linear, trueLinear);
  EXPECT_EQ(linear.back(), engine::Vec3(0, 0, 0));
  // The offset stays inside the decaying bound k = t^2 (2 - t), t the remaining share.
  for (std::size_t i = 0; i + 1 < linear.size(); ++i) {
    // The first shake step runs as the shake starts, so entries 0 and 1 both have a share of 0.9
    // left and entry 2 has 0.8. A share of 0.9 gives a bound of 0.81 * 1.1 = 0.891.
    const float share = std::max(0.0f, 1.0f - 0.05f * static_cast<float>(i + (i == 0 ? 1 : 0)) / 0.5f);
    const float bound = share * share * (2.0f - share);
    EXPECT_LE(std::fabs(linear[i].x), bound + 1e-5f) << i;
  }
  // A shake that never moved would pass every bound above, so at least one offset must be clearly
  // off zero.
  bool moved = false;
  for (const auto& o : linear) moved = moved || o.SqrMagnitude() > 1e-8f;
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace utilitytest
