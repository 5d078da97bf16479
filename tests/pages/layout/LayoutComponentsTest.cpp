// Safe padding against the screen's safe area, the margin fixer and the layout rebuilder.
#include "pages/layout/PageSystemLayoutRebuilder.h"
#include "pages/layout/SafePadding.h"
#include "pages/layout/ViewMarginFixer.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/layout/VerticalLayout.h"
#include "tests/pages/PageTestBase.h"
#include "tests/support/UiBuild.h"
#include "utility/motion/RectTransformExtensions.h"

namespace pagestest {
namespace {

using pages::EdgeEvaluationMode;
using pages::PerEdgeValues;
using testsupport::UiBuild;
using testsupport::UiPlace;
using utility::AnchorPresets;

constexpr EdgeEvaluationMode On = EdgeEvaluationMode::On;

class SafePaddingTest : public testsupport::HeadlessEngineTest {
 protected:
  void SetUp() override {
    ui = std::make_unique<testsupport::UiDriver>(Headless());
    ui->SetScreen(1125, 2436);
    engine::Node* canvas = UiBuild::Canvas("Root", 0, {750.0f, 1334.0f}, 1.0f);
    engine::Node* node = UiBuild::Rect("Padded", canvas, UiPlace::Stretch());
    padding = node->AddComponent<pages::SafePadding>();
    ui->Step(2);
  }
  engine::RectTransform& Rect() { return *padding->Rect(); }

  std::unique_ptr<testsupport::UiDriver> ui;
  pages::SafePadding* padding = nullptr;
};

TEST_F(SafePaddingTest, EdgesKeepOutOfTheUnsafeAreaAsThePageAsks) {
  const float top = 1334.0f * 88.0f / 2436.0f;  // 48.19
  struct Case {
    const char* what;
    engine::Rect area;
    PerEdgeValues edges;
    bool flip;
    engine::Vec2 size;
    engine::Vec2 position;
  };
  PerEdgeValues all{On, On, On, On};
  PerEdgeValues none = all;
  none.influence = 0.0f;
  PerEdgeValues halfTop = all;
  halfTop.influenceTop = 0.5f;
  PerEdgeValues topOnly;
  topOnly.top = On;
  const engine::Rect notch{0.0f, 0.0f, 1125.0f, 2436.0f - 88.0f};
  const Case cases[] = {
      {"top inset", notch, all, false, {0.0f, -top}, {0.0f, -top / 2.0f}},
      {"influence 0", notch, none, false, {0.0f, 0.0f}, {0.0f, 0.0f}},
      {"half the top", notch, halfTop, false, {0.0f, -top / 2.0f}, {0.0f, -top / 4.0f}},
      {"full safe area", {0.0f, 0.0f, 1125.0f, 2436.0f}, all, false, {0.0f, 0.0f}, {0.0f, 0.0f}},
      {"flipped", notch, topOnly, true, {0.0f, -top}, {0.0f, top / 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui->SetSafeArea(c.area);
    ui->Step(1);
    padding->flipPadding = c.flip;
    padding->SetPaddingValue(c.edges);
    EXPECT_NEAR(Rect().sizeDelta.x, c.size.x, 0.05f);
    EXPECT_NEAR(Rect().sizeDelta.y, c.size.y, 0.05f);
    EXPECT_NEAR(Rect().anchoredPosition3D.x, c.position.x, 0.05f);
    EXPECT_NEAR(Rect().anchoredPosition3D.y, c.position.y, 0.05f);
  }
  EXPECT_NEAR(top, 48.2f, 0.05f);
}

TEST_F(SafePaddingTest, ANewSafeAreaAppliesInTheNextFrame) {
  padding->SetPaddingValue({On, On, On, On});
  EXPECT_NEAR(Rect().sizeDelta.y, 0.0f, 0.01f);
  ui->SetSafeArea({0.0f, 0.0f, 1125.0f, 2436.0f - 88.0f});
  ui->Step(2);
  EXPECT_NEAR(Rect().sizeDelta.y, -48.2f, 0.05f);
}

class MarginFixerTest : public PageTest {};

TEST_F(MarginFixerTest, FlaggedEdgesTakeTheMarginsAndOthersKeepTheirOffsets) {
  engine::Node* canvas = UiBuild::Canvas("Root");
  engine::Node* node = UiBuild::Rect("Fixed", canvas, UiPlace::Stretch());
  auto* fixer = node->AddComponent<pages::ViewMarginFixer>();
  fixer->margin = {true, 40.0f, true, 20.0f, true, 30.0f, false, 10.0f};
  engine::RectTransform& rect = *node->GetRectTransform();
  rect.SetOffsetMin({5.0f, 5.0f});
  fixer->ApplyModifyValue();
  EXPECT_EQ(rect.OffsetMin(), engine::Vec2(5.0f, 20.0f));
  EXPECT_EQ(rect.OffsetMax(), engine::Vec2(-30.0f, -40.0f));
}

TEST_F(MarginFixerTest, TheFixTargetFollowsTheAnchorPreset) {
  engine::Node* canvas = UiBuild::Canvas("Root");
  engine::Node* node = UiBuild::Rect("Fixed", canvas, UiPlace::Stretch());
  auto* fixer = node->AddComponent<pages::ViewMarginFixer>();
  struct Case {
    int first;
    int last;
    bool top, bottom, left, right;
  };
  const Case cases[] = {{0, 8, false, false, false, false},
                        {10, 12, true, true, false, false},
                        {13, 15, false, false, true, true},
                        {16, 16, true, true, true, true}};
  for (const Case& c : cases) {
    for (int p = c.first; p <= c.last; ++p) {
      SCOPED_TRACE(p);
      fixer->margin = {};
      fixer->margin.modifyTop = !c.top;
      fixer->AutoGuessFixTarget(static_cast<AnchorPresets>(p));
      EXPECT_EQ(fixer->margin.modifyTop, c.top);
      EXPECT_EQ(fixer->margin.modifyBottom, c.bottom);
      EXPECT_EQ(fixer->margin.modifyLeft, c.left);
      EXPECT_EQ(fixer->margin.modifyRight, c.right);
    }
  }
  // Unknown takes the rectangle's own preset: stretched over its parent.
  fixer->margin = {false, 0.0f, false, 0.0f, false, 0.0f, false, 0.0f};
  fixer->AutoGuessFixTarget(AnchorPresets::UnKnown);
  EXPECT_TRUE(fixer->margin.modifyTop && fixer->margin.modifyBottom && fixer->margin.modifyLeft && fixer->margin.modifyRight);
  // Presets the fixer does not know change nothing.
  fixer->AutoGuessFixTarget(AnchorPresets::BottomStretch);
  EXPECT_TRUE(fixer->margin.modifyTop && fixer->margin.modifyLeft);
  // The margins are copied from the current offsets.
  node->GetRectTransform()->SetOffsetMin({7.0f, 8.0f});
  node->GetRectTransform()->SetOffsetMax({-9.0f, -11.0f});
  fixer->SetModifyValueFromRectTransform();
  EXPECT_EQ(fixer->margin.left, 7.0f);
  EXPECT_EQ(fixer->margin.bottom, 8.0f);
  EXPECT_EQ(fixer->margin.right, 9.0f);
  EXPECT_EQ(fixer->margin.top, 11.0f);
}

TEST_F(MarginFixerTest, AMoveUnderAParentPathAppliesTheMarginsWhenItEnds) {
  engine::Template::Define(
      "pc/Fixed",
      [](engine::Node& root) {
        root.AddComponent<testsupport::TapeListener>();
        auto* e = root.AddComponent<pages::ViewElement>();
        e->transition = pages::ViewElement::TransitionType::ActiveSwitch;
        e->IsUnique = true;
        root.AddComponent<pages::ViewMarginFixer>()->margin = {true, 10.0f, true, 10.0f, true, 10.0f, true, 10.0f};
      },
      true);
  pages::ViewPageItem& a = testsupport::PageChangeWorld::Item(world.Page("A"), "pc/Fixed");
  a.defaultTransformDatas.rectTransformData.anchorMin = {0.0f, 0.0f};
  a.defaultTransformDatas.rectTransformData.anchorMax = {1.0f, 1.0f};
  a.defaultTransformDatas.rectTransformData.anchoredPosition = {100.0f, 0.0f, 0.0f};
  testsupport::PageChangeWorld::Item(world.Page("B"), "pc/Fixed").defaultTransformDatas.parentPath = "Slot";
  pages::ViewController& c = Start();
  UiBuild::Rect("Slot", &c.GetNode(), UiPlace::Stretch());
  ASSERT_TRUE(Change("A"));
  pages::ViewElement* e = ElementOf("A", 0);
  engine::RectTransform& rect = *e->rectTransform();
  ASSERT_TRUE(Change("B"));
  StepFrames(5);
  EXPECT_NE(rect.OffsetMin(), engine::Vec2(10.0f, 10.0f));  // still moving
  StepFrames(30);
  EXPECT_EQ(e->GetTransform().Parent()->GetNode().Name(), "Slot");
  EXPECT_NEAR(rect.OffsetMin().x, 10.0f, 1e-3);
  EXPECT_NEAR(rect.OffsetMin().y, 10.0f, 1e-3);
  EXPECT_NEAR(rect.OffsetMax().x, -10.0f, 1e-3);
  EXPECT_NEAR(rect.OffsetMax().y, -10.0f, 1e-3);
}

class LayoutRebuilderTest : public PageTest {};

TEST_F(LayoutRebuilderTest, TheGroupsChildrenMoveOneFrameAfterTheShowStarts) {
  engine::Template::Define(
      "pc/Listed",
      [](engine::Node& root) {
        auto* e = root.AddComponent<pages::ViewElement>();
        e->transition = pages::ViewElement::TransitionType::ActiveSwitch;
        e->IsUnique = true;
        root.AddComponent<ui::VerticalLayout>();
        root.AddComponent<pages::PageSystemLayoutRebuilder>();
        UiBuild::Rect("First", &root, UiPlace::Centre(100.0f, 40.0f));
        UiBuild::Rect("Second", &root, UiPlace::Centre(100.0f, 40.0f));
      },
      true);
  testsupport::PageChangeWorld::Item(world.Page("A"), "pc/Listed");
  Start();
  ASSERT_TRUE(Change("A"));
  StepFrames(3);
  pages::ViewElement* e = ElementOf("A", 0);
  auto* group = e->GetComponent<ui::VerticalLayout>();
  engine::RectTransform& second = *e->GetTransform().Find("Second")->GetNode().GetRectTransform();
  const float before = second.anchoredPosition3D.y;
  group->spacing = 100.0f;  // no rebuild is asked for
  StepFrames(3);
  EXPECT_EQ(second.anchoredPosition3D.y, before);
  e->OnShow();
  EXPECT_EQ(second.anchoredPosition3D.y, before);
  StepFrames(2);
  // The spacing now separates the two children.
  EXPECT_LT(second.anchoredPosition3D.y, before - 40.0f);
}

}  // namespace
}  // namespace pagestest
