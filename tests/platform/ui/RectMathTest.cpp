// The rectangle maths: sizes, rectangles and local positions for any anchors, the offset setters,
// re-parenting that keeps the world placement, and the screen-scaled root canvas.
#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/scene/Screen.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/core/UiBehaviour.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

using engine::Node;
using engine::RectTransform;
using engine::Vec2;
using testsupport::UiBuild;
using testsupport::UiPlace;
using ui::RectLayout;

// Checks the arithmetic that leads from anchors, pivot, size delta and anchored position to sizes
// and positions, and the way back through the offset and position setters. In many tests Parent
// supplies a rectangle of 800 by 600 and a child is placed under it, with results compared through
// Near. Values are mostly read straight after the setters, without a Step. The canvas tests do run
// Step, so that the screen size and canvas scale take effect before world positions are read.
constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(Vec2 actual, Vec2 expected, float tolerance = kTolerance) {
  // Each axis is compared on its own, and a difference equal to the tolerance passes. A NaN fails
  // the comparison, so it is reported as a mismatch.
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual.ToString() << " instead of " << expected.ToString();
}

class RectMath : public testsupport::HeadlessEngineTest {
 protected:
  // Has no parent itself, so its size is just its size delta. The rectangle lies around the pivot:
  // -400 to 400 across by default, but 0 to 800 with the pivot at the lower left corner.
  RectTransform& Parent(Vec2 pivot = {0.5f, 0.5f}) {
    RectTransform& p = *Node::CreateUI("parent")->GetRectTransform();
    p.SetPivot(pivot);
    p.SetSizeDelta({800.0f, 600.0f});
    return p;
  }
};

// The inputs come first, then what follows from them. Size is the parent's size times the anchor
// span, plus the size delta. The local position runs from the parent's pivot to the child's, while
// rect is measured from the child's own pivot. The offsets run from the anchors to the lower left
// and upper right corners.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vec2 parentPivot;
  Vec2 size, localPosition;
  engine::Rect rect;
  Vec2 offsetMin, offsetMax;
};

// In the middle band case the anchors span half of 800, so the width is 400 + 10 = 410. With the
// pivot at the left, the position counts from the left anchor, at 0.25 * 800 - 400 = -200, and
// adding 5 gives -195. The horizontal offsets are 5 - 0 = 5 and 5 + 10 = 15.
TEST_F(RectMath, DerivedValuesForAnyAnchors) {
  const RectCase cases[] = {
      {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {.5f, .5f}, {100, 50}, {10, 20},
       {-50, -25, 100, 50}, {-40, -5}, {60, 45}},
      {"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {.5f, .5f}, {780, 560}, {0, 0},
       {-390, -280, 780, 560}, {10, 20}, {-10, -20}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 120}, {0, 0}, {.5f, .5f}, {800, 120}, {0, 300},
       {-400, -120, 800, 120}, {0, -120}, {0, 0}},
      {"lower left", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {30, 40}, {.5f, .5f}, {200, 100}, {-370, -260},
       {0, 0, 200, 100}, {30, 40}, {230, 140}},
      {"middle band", {.25f, 0}, {.75f, 1}, {0, .5f}, {10, 0}, {5, 0}, {.5f, .5f}, {410, 600}, {-195, 0},
       {0, -300, 410, 600}, {5, 0}, {15, 0}},
      {"parent pivot at its corner", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {0, 0}, {0, 0}, {100, 100},
       {400, 300}, {-50, -50, 100, 100}, {-50, -50}, {50, 50}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own parent, as the pivot can differ: with it at the corner, the centre
    // anchor lies at 400, 300 instead of 0, 0.
    RectTransform& parent = Parent(c.parentPivot);
    RectTransform& r = *Node::CreateUI("child", &parent)->GetRectTransform();
    r.SetAnchorMin(c.anchorMin);
    r.SetAnchorMax(c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.sizeDelta);
    r.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_TRUE(Near(RectLayout::Size(r), c.size));
    const engine::Vec3 local = r.LocalPosition();
    EXPECT_TRUE(Near({local.x, local.y}, c.localPosition));
    const engine::Rect rect = RectLayout::LocalRect(r);
    EXPECT_TRUE(Near(rect.Position(), c.rect.Position()));
    EXPECT_TRUE(Near(rect.Size(), c.rect.Size()));
    EXPECT_TRUE(Near(r.OffsetMin(), c.offsetMin));
    EXPECT_TRUE(Near(r.OffsetMax(), c.offsetMax));
  }
}

// The lower left offset starts at 10 - 50 = -40 across. Moving it to -50 must leave the upper
// right corner at 60, 45, so the width grows by 10 and the centred pivot shifts left by half of
// that, from 10 to 5.
TEST_F(RectMath, OffsetSetterMovesOneEdge) {
  RectTransform& r = *Node::CreateUI("child", &Parent())->GetRectTransform();
  r.SetSizeDelta({100, 50});
  r.SetAnchoredPosition({10, 20});
  r.SetOffsetMin({-50, -5});
  EXPECT_TRUE(Near(r.sizeDelta, {110, 50}));
  EXPECT_TRUE(Near(r.AnchoredPosition(), {5, 20}));
  EXPECT_TRUE(Near(r.OffsetMax(), {60, 45}));
  const engine::Vec3 local = r.LocalPosition();
  EXPECT_TRUE(Near({local.x, local.y}, {5, 20}));
}

TEST_F(RectMath, MovesByTheTransformReadBackIntoTheAnchoredPosition) {
  RectTransform& r = *Node::CreateUI("child", &Parent())->GetRectTransform();
  // The child's anchors and the parent's pivot both lie at the parent's centre, so local and
  // anchored positions are the same numbers. The depth is carried along.
  r.SetLocalPosition({15, 25, 3});
  EXPECT_TRUE(Near(r.AnchoredPosition(), {15, 25}));
  EXPECT_FLOAT_EQ(r.anchoredPosition3D.z, 3.0f);
  // A field written directly (as tweens do) survives a scale write before the next pass.
  r.anchoredPosition3D.x = 40;
  // The local position was last set to 15 across. If a scale write read that back into the
  // anchored position, the 40 would be lost.
  r.SetLocalScale({2, 2, 1});
  EXPECT_FLOAT_EQ(r.anchoredPosition3D.x, 40.0f);
  Step();
  EXPECT_FLOAT_EQ(r.anchoredPosition3D.x, 40.0f);
}

// A plain node has no rectangle to span, so even full stretch anchors add nothing to the size
// delta.
TEST_F(RectMath, StretchUnderAPlainNodeIsItsSizeDelta) {
  Node* plain = Node::Create("plain");
  RectTransform& r = *Node::CreateUI("child", &plain->GetTransform())->GetRectTransform();
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 1});
  r.SetSizeDelta({30, 40});
  EXPECT_TRUE(Near(RectLayout::Size(r), {30, 40}));
}

TEST_F(RectMath, ParentResizeMovesAndResizesChildren) {
  RectTransform& parent = Parent();
  RectTransform& r = *Node::CreateUI("child", &parent)->GetRectTransform();
  // A bar along the parent's top edge. Its width follows the parent, 400 + 0, its height stays
  // 120, and its pivot sits on the top edge, 200 / 2 = 100 above the centre.
  UiBuild::Place(r, {{0, 1}, {1, 1}, {.5f, 1}, {0, 120}, {}});
  parent.SetSizeDelta({400, 200});
  EXPECT_TRUE(Near(RectLayout::Size(r), {400, 120}));
  EXPECT_NEAR(r.LocalPosition().y, 100.0f, kTolerance);
}

// Counts the size notifications its node receives, so a test can tell one call from none or from a
// repeated one.
class SizeWatcher : public engine::Cloneable<SizeWatcher, ui::UiBehaviour> {
 public:
  int calls = 0;

 protected:
  void OnRectSizeChanged() override { ++calls; }
};

TEST_F(RectMath, SizeChangesReachComponentsAtOnce) {
  RectTransform& parent = Parent();
  Node* child = Node::CreateUI("child", &parent);
  // Placed before the watchers are added, so that their counts begin with the parent's resize.
  UiBuild::Place(*child->GetRectTransform(), UiPlace::Stretch());
  auto* own = parent.GetNode().AddComponent<SizeWatcher>();
  auto* inner = child->AddComponent<SizeWatcher>();
  // The width alone changes, from 800 to 500. The stretched child resizes with it, and both must
  // be told exactly once, before any Step.
  parent.SetSizeDelta({500, 600});
  EXPECT_EQ(own->calls, 1);
  EXPECT_EQ(inner->calls, 1);
  parent.SetAnchoredPosition({3, 4});  // moves, keeps the size
  EXPECT_EQ(own->calls, 1);
  EXPECT_EQ(inner->calls, 1);
}

TEST_F(RectMath, ReparentingKeepsTheWorldCorners) {
  // The two Steps let first the screen size and then the canvas take effect, so the positions
  // below start from a canvas of 800 by 600.
  render::Screen::SetSize(800, 600);
  Step();
  Node* canvas = UiBuild::Canvas("Canvas");
  Step();
  Node* p1 = UiBuild::Rect("P1", canvas, UiPlace::Centre(400, 300, -100, 50));
  Node* p2 = UiBuild::Rect("P2", canvas, UiPlace::At(50, 50, 200, 200));
  p2->GetTransform().SetLocalScale({2, 2, 1});
  Node* c = UiBuild::Rect("C", p1, UiPlace::Centre(100, 100, 20, 10));
  const engine::Vec3 before = c->GetTransform().Position();
  // Across, 400 - 100 + 20 = 320; up, 300 + 50 + 10 = 360.
  EXPECT_TRUE(Near({before.x, before.y}, {320, 360}));

  // P2 starts at 50, 50 with a scale of 2, so C lies at (320 - 50) / 2 = 135 and (360 - 50) / 2 =
  // 155 inside it. Less the anchor at P2's middle, 100, that leaves 35 and 55. C's new scale of
  // 0.5 cancels the 2, so the size delta stays 100 and the world corners stay 50 away from 320,
  // 360.
  c->GetTransform().SetParent(&p2->GetTransform(), true);
  RectTransform& r = *c->GetRectTransform();
  EXPECT_TRUE(Near(r.AnchoredPosition(), {35, 55}));
  EXPECT_TRUE(Near({r.LocalScale().x, r.LocalScale().y}, {0.5f, 0.5f}));
  EXPECT_NEAR(r.LocalScale().z, 1.0f, kTolerance);
  EXPECT_TRUE(Near(r.sizeDelta, {100, 100}));
  const auto corners = RectLayout::WorldCorners(r);
  EXPECT_TRUE(Near({corners[0].x, corners[0].y}, {270, 310}));
  EXPECT_TRUE(Near({corners[2].x, corners[2].y}, {370, 410}));
}

TEST_F(RectMath, ReparentingWithoutKeepingTheWorldKeepsTheLocalValues) {
  RectTransform& p1 = Parent();
  RectTransform& p2 = *Node::CreateUI("other")->GetRectTransform();
  p2.SetSizeDelta({200, 200});
  RectTransform& r = *Node::CreateUI("child", &p1)->GetRectTransform();
  UiBuild::Place(r, {{1, 1}, {1, 1}, {1, 1}, {10, 10}, {-5, -5}});
  // With false the child keeps its own numbers and moves in the world. The corner of p2 lies 100
  // from its centre, so the local position becomes 100 - 5 = 95 on both axes; under p1 it was 395,
  // 295.
  r.SetParent(&p2, false);
  EXPECT_TRUE(Near(r.AnchoredPosition(), {-5, -5}));
  EXPECT_TRUE(Near({r.LocalPosition().x, r.LocalPosition().y}, {95, 95}));
}

TEST_F(RectMath, ScaledRootCanvasCoversTheScreen) {
  render::Screen::SetSize(1125, 2436);
  Step();
  // The last argument lets height alone decide the scale: 2436 / 1334 = 1.826087, where the width
  // would give 1.5. The canvas is then 1125 / 1.826087 = 616.07 units wide.
  Node* node = UiBuild::Canvas("Canvas", 0, {750, 1334}, 1.0f);
  Step();
  const ui::Canvas* canvas = node->GetComponent<ui::Canvas>();
  EXPECT_NEAR(canvas->ScaleFactor(), 1.826087f, kTolerance);
  EXPECT_TRUE(Near(canvas->CanvasSize(), {616.07f, 1334.0f}, 0.01f));
  const engine::Vec3 centre = node->GetTransform().Position();
  EXPECT_TRUE(Near({centre.x, centre.y}, {562.5f, 1218.0f}));
  // A root canvas ignores its parent.
  Node* holder = Node::Create("holder");
  holder->GetTransform().SetPosition({-300, 20, 5});
  // Even with the world placement kept, the holder's shift must not count: after Step the canvas
  // is centred at half of 1125 by 2436 again.
  node->GetTransform().SetParent(&holder->GetTransform(), true);
  Step();
  const engine::Vec3 moved = node->GetTransform().Position();
  EXPECT_TRUE(Near({moved.x, moved.y}, {562.5f, 1218.0f}));
  // 88 px of the screen's top are unsafe: in canvas units.
  EXPECT_NEAR(88.0f / canvas->ScaleFactor(), 48.19f, 0.01f);
  // The checks above are EXPECTs, so this line is reached even when one fails and the tall screen
  // is not left set.
  render::Screen::SetSize(1080, 1920);
}

}  // namespace
