// Layout groups share their size among children by minimum, preferred and flexible sizes; fitters size
// their own rectangle; rebuilds run in the late update or at once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/layout/HorizontalLayout.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/SizeFitter.h"
#include "platform/ui/layout/VerticalLayout.h"
#include "platform/ui/text/Label.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

using engine::Node;
using engine::RectTransform;
using testsupport::UiBuild;
using testsupport::UiPlace;
using ui::RectLayout;

// Checks how layout groups and fitters size and place rectangles, comparing the results with
// worked numbers. Group builds a row or column of three children with fixed minimum and preferred
// sizes and records them in creation order. A test then changes settings, runs the layout and
// reads sizes and edges, often through Measure. RebuildNow gives results at once, while Step
// carries out the rebuilds queued by earlier changes. Thirds and ninths do not come out exact in
// floats, hence the tolerance.
constexpr float kTolerance = 1e-3f;

class Layout : public testsupport::HeadlessEngineTest {
 protected:
  Layout() { canvas = UiBuild::Canvas("Canvas"); }

  // Pads by 10 at both ends of the axis and by 5 across it; the flag must agree with G, since it
  // picks that axis. At preferred sizes the group needs 100 + 150 + 50, plus 20 of spacing and 20
  // of padding, 340 in all; at minimum sizes it needs 160. Pointers are appended to children, so a
  // second call in one test needs the vector cleared first.
  template <class G>
  G* Group(float width, float height, bool vertical) {
    Node* node = UiBuild::Rect(vertical ? "Column" : "Row", canvas, UiPlace::Centre(width, height));
    G* g = node->AddComponent<G>();
    if (vertical) {
      g->padding = {5, 5, 10, 10};
    } else {
      g->padding = {10, 10, 5, 5};
    }
    g->spacing = 10;
    g->controlWidth = true;
    g->controlHeight = true;
    const float preferred[] = {100, 150, 50};
    const float minimum[] = {50, 50, 20};
    for (int i = 0; i < 3; ++i) {
      // The 10 by 10 start differs from each preferred and minimum size, so a layout that did
      // nothing would be noticed.
      Node* child = UiBuild::Rect("Child" + std::to_string(i), node, UiPlace::Centre(10, 10));
      auto* e = child->AddComponent<ui::LayoutElement>();
      if (vertical) {
        e->SetPreferredHeight(preferred[i]);
        e->SetMinHeight(minimum[i]);
      } else {
        e->SetPreferredWidth(preferred[i]);
        e->SetMinWidth(minimum[i]);
      }
      children.push_back(child->GetRectTransform());
    }
    return g;
  }

  // Children's sizes and near edges along the axis, from the group's left (or top) edge.
  void Measure(const RectTransform& group, int axis, std::vector<float>& sizes, std::vector<float>& edges) {
    // Emptied first so that the vectors can be reused. Entries follow the order of creation, not
    // of siblings.
    sizes.clear();
    edges.clear();
    const auto g = RectLayout::WorldCorners(group);
    for (const RectTransform* child : children) {
      const auto c = RectLayout::WorldCorners(*child);
      sizes.push_back(axis == 0 ? c[2].x - c[0].x : c[2].y - c[0].y);
      edges.push_back(axis == 0 ? c[0].x - g[0].x : g[2].y - c[2].y);
    }
  }

  Node* canvas;
  std::vector<RectTransform*> children;
};

struct RowCase {
  const char* name;
  ui::TextAnchor alignment;
  bool expand;
  float width;
  std::vector<float> sizes;
  std::vector<float> edges;
};

// A width of 500 leaves 160 over the needed 340. Centring puts half of it before the first child,
// 10 + 80 = 90; expanding gives each child a third, 53.333. A width of 200 is 40 above the minimum
// of 160, on a span of 180 up to 340, so each child goes 2/9 of the way from minimum to preferred:
// 50 + 50 * 2/9 = 61.111.
TEST_F(Layout, HorizontalGroupSharesItsWidth) {
  const RowCase cases[] = {
      {"upper left", ui::TextAnchor::UpperLeft, false, 500, {100, 150, 50}, {10, 120, 280}},
      {"middle centre", ui::TextAnchor::MiddleCenter, false, 500, {100, 150, 50}, {90, 200, 360}},
      {"expand width", ui::TextAnchor::UpperLeft, true, 500, {153.333f, 203.333f, 103.333f}, {10, 173.333f, 386.667f}},
      {"below preferred", ui::TextAnchor::UpperLeft, false, 200, {61.111f, 72.222f, 26.667f}, {10, 81.111f, 163.333f}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The row of the last pass is destroyed, so its pointers must go before Group appends new
    // ones. Otherwise indices 0 to 2 would reach dead nodes.
    children.clear();
    auto* g = Group<ui::HorizontalLayout>(c.width, 100, false);
    g->alignment = c.alignment;
    g->expandWidth = c.expand;
    g->expandHeight = true;
    ui::LayoutRebuilder::RebuildNow(*g->Rect());
    std::vector<float> sizes, edges;
    Measure(*g->Rect(), 0, sizes, edges);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(sizes[i], c.sizes[i], kTolerance) << "child " << i;
      EXPECT_NEAR(edges[i], c.edges[i], kTolerance) << "child " << i;
      // The height of 100 less two paddings of 5.
      EXPECT_NEAR(RectLayout::Size(*children[i]).y, 90.0f, kTolerance);
      // The layout moves the anchors from the centre, where the children were created, to the
      // group's upper left corner.
      EXPECT_EQ(children[i]->anchorMin, engine::Vec2(0, 1));
      EXPECT_EQ(children[i]->anchorMax, engine::Vec2(0, 1));
    }
    // Removed at once, as no Step runs in this loop to carry out a deferred destroy.
    engine::DestroyImmediate(&g->GetNode());
  }
}

// Padding and spacing along the axis equal the row's, so the edges are again 10, 120 and 280, now
// from the top. Across it, 100 less two paddings of 5 leaves 90.
TEST_F(Layout, VerticalGroupMirrorsTheRow) {
  auto* g = Group<ui::VerticalLayout>(100, 500, true);
  g->expandWidth = true;
  Step();  // queued by the changes, run in the late update
  std::vector<float> sizes, edges;
  Measure(*g->Rect(), 1, sizes, edges);
  EXPECT_NEAR(sizes[0], 100, kTolerance);
  EXPECT_NEAR(sizes[1], 150, kTolerance);
  EXPECT_NEAR(sizes[2], 50, kTolerance);
  EXPECT_NEAR(edges[0], 10, kTolerance);
  EXPECT_NEAR(edges[1], 120, kTolerance);
  EXPECT_NEAR(edges[2], 280, kTolerance);
  EXPECT_NEAR(RectLayout::Size(*children[0]).x, 90, kTolerance);
}

TEST_F(Layout, PreferredFitterOnTheGroupTakesItsPreferredWidth) {
  auto* g = Group<ui::HorizontalLayout>(500, 100, false);
  g->GetNode().AddComponent<ui::SizeFitter>()->SetWidth(ui::FitMode::Preferred);
  ui::LayoutRebuilder::RebuildNow(*g->Rect());
  // The fitter replaces the 500 given at creation with 300 of children, 20 of spacing and 20 of
  // padding.
  EXPECT_NEAR(RectLayout::Size(*g->Rect()).x, 340, kTolerance);
}

TEST_F(Layout, ChildrenAddedRemovedOrReorderedLayOutAgain) {
  auto* g = Group<ui::HorizontalLayout>(500, 100, false);
  Step();
  children[0]->GetNode().SetActive(false);
  Step();
  std::vector<float> sizes, edges;
  // The position is that of the pivot, so half the width of 150 comes off to get the left edge. It
  // equals the padding because the inactive first child takes neither width nor spacing.
  EXPECT_NEAR(children[1]->anchoredPosition3D.x - 0.5f * 150, 10, kTolerance);
  children[0]->GetNode().SetActive(true);
  children[2]->SetAsFirstSibling();
  Step();
  Measure(*g->Rect(), 0, sizes, edges);
  // Sibling order is now 2, 0, 1: the child of width 50 starts at 10, and the first created
  // follows at 10 + 50 + 10 = 70.
  EXPECT_NEAR(edges[2], 10, kTolerance);
  EXPECT_NEAR(edges[0], 70, kTolerance);
}

TEST_F(Layout, FitterOnALabelFollowsItsText) {
  ui::Label* label = UiBuild::Label("Caption", canvas, UiPlace::Centre(10, 10), "Hello", 32);
  // With overflow the preferred width is that of the whole line, not bound by the starting width
  // of 10.
  label->SetHorizontalWrap(ui::HorizontalWrap::Overflow);
  auto* fitter = label->GetNode().AddComponent<ui::SizeFitter>();
  fitter->SetWidth(ui::FitMode::Preferred);
  fitter->SetHeight(ui::FitMode::Preferred);
  Step();
  EXPECT_NEAR(RectLayout::Size(*label->Rect()).x, 81.109375f, kTolerance);
  EXPECT_NEAR(RectLayout::Size(*label->Rect()).y, 37.25f, kTolerance);
  label->SetText("Hello, world");
  EXPECT_NEAR(RectLayout::Size(*label->Rect()).x, 81.109375f, kTolerance);  // not before the late update
  Step();
  // Works out at 189.5625. For the next text, RebuildNow gives the new width without a Step.
  EXPECT_NEAR(RectLayout::Size(*label->Rect()).x, 32.0f * 118.4765625f / 20.0f, kTolerance);
  label->SetText("AV");
  ui::LayoutRebuilder::RebuildNow(*label->Rect());
  EXPECT_NEAR(RectLayout::Size(*label->Rect()).x, 41.734375f, kTolerance);
}

TEST_F(Layout, IgnoredChildrenAndUncontrolledSizesKeepTheirOwn) {
  auto* g = Group<ui::HorizontalLayout>(500, 100, false);
  // Uncontrolled children keep their own width instead of the preferred one, so the first stays at
  // 40 and the third starts at 10 + 40 + 10 = 60.
  g->controlWidth = false;
  children[0]->SetSizeDelta({40, 10});
  children[1]->GetNode().GetComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
  ui::LayoutRebuilder::RebuildNow(*g->Rect());
  std::vector<float> sizes, edges;
  Measure(*g->Rect(), 0, sizes, edges);
  EXPECT_NEAR(sizes[0], 40, kTolerance);
  EXPECT_NEAR(edges[0], 10, kTolerance);
  EXPECT_NEAR(edges[2], 60, kTolerance);  // after the first, as the second is left out
  EXPECT_NEAR(sizes[1], 10, kTolerance);
}

}  // namespace
