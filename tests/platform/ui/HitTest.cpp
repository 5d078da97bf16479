// Canvas groups, masks, nested canvases and raycasters decide what a tap hits; alpha never does. The
// driver's Tap agrees with the raycast and explains a refusal.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/Raycaster.h"
#include "platform/ui/graphic/Image.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"

namespace {

using engine::Node;
using testsupport::UiBuild;
using testsupport::UiPlace;

// Builds a small canvas tree with one centred button and checks which node a tap or raycast
// reaches as groups, masks, covers and nested canvases change. Build makes the tree, a case alters
// it, Step lets the engine take in the changes, and only then does the driver tap. The clicks
// counter, raised by the button's listener, shows whether the tap arrived, while the driver's
// message explains a refusal. Further tests use the same tree for inactive nodes, the disabled
// state, effective alpha and the order of hits.
class Hits : public testsupport::HeadlessEngineTest {
 public:
  Hits() : driver(Headless()) {}

  // Canvas / Panel / B (a button at the centre), and what a case adds.
  void Build() {
    // Replaces the pointers to the previous tree, so that tree must be gone first, or there would
    // be two buttons named B.
    canvas = UiBuild::Canvas("Canvas");
    panel = UiBuild::Rect("Panel", canvas, UiPlace::Stretch());
    holder = UiBuild::Rect("Holder", panel, UiPlace::Stretch());
    button = UiBuild::Button("B", holder, UiPlace::Centre(300, 200));
    button->onClick.AddListener([this] { ++clicks; });
  }
  // Stretches over the parent as its newest child, so on the panel it draws after the holder and
  // covers B. It still blocks at its default, fully transparent colour, because raycasts look at
  // raycastTarget and groups.
  Node* Blocker(Node* parent, engine::Color color = engine::Color::Clear()) {
    return &UiBuild::Image("Blocker", parent, UiPlace::Stretch(), color)->GetNode();
  }
  ui::CanvasGroup* Group(Node* node) { return node->AddComponent<ui::CanvasGroup>(); }

  testsupport::UiDriver driver;
  Node* canvas = nullptr;
  Node* panel = nullptr;
  Node* holder = nullptr;
  ui::Button* button = nullptr;
  int clicks = 0;
};

// One change to the built tree and its outcome. The setup runs after Build and before the Step
// that precedes the tap.
struct HitCase {
  const char* name;
  std::function<void(Hits&)> setup;
  bool clicks;
  const char* refusal;  // what Tap says; empty when it taps
};

TEST_F(Hits, GroupsMasksAndCanvasesDecideTheTarget) {
  const HitCase cases[] = {
      {"B's group at alpha 0", [](Hits& t) { t.Group(&t.button->GetNode())->SetAlpha(0.0f); }, true, ""},
      {"an alpha-0 image covers B", [](Hits& t) { t.Blocker(t.panel); }, false, "covered by Canvas/Panel/Blocker"},
      {"a covering image under a group at alpha 0",
       [](Hits& t) { t.Group(t.Blocker(t.panel, engine::Color::White()))->SetAlpha(0.0f); }, false,
       "covered by Canvas/Panel/Blocker"},
      {"the cover's group lets rays through",
       [](Hits& t) { t.Group(t.Blocker(t.panel))->SetBlocksRaycasts(false); }, true, ""},
      {"the cover is no raycast target",
       [](Hits& t) { t.Blocker(t.panel)->GetComponent<ui::Image>()->raycastTarget = false; }, true, ""},
      {"a group above B is not interactable", [](Hits& t) { t.Group(t.panel)->SetInteractable(false); }, false,
       "not interactable (the group on Canvas/Panel)"},
      {"B's own group ignores the parent groups",
       [](Hits& t) {
         // The panel's group switches B off, and B's own group then cuts itself free of it.
         // Without the second call this would end in the refusal of the case before.
         t.Group(t.panel)->SetInteractable(false);
         t.Group(&t.button->GetNode())->SetIgnoreParentGroups(true);
       },
       true, ""},
      {"B's own flag is off", [](Hits& t) { t.button->SetInteractable(false); }, false, "not interactable (its own flag is off)"},
      {"B on an override canvas above a later cover",
       [](Hits& t) {
         Node* nested = UiBuild::NestedCanvas("Top", t.holder, 10);
         // Passing true keeps B's world placement, so it stays at the centre and inside the
         // blocker's area. Top sorts at 10, above the canvas that holds the blocker, which is why
         // the later sibling does not cover B.
         t.button->GetTransform().SetParent(&nested->GetTransform(), true);
         t.Blocker(t.panel);
       },
       true, ""},
      {"a non-blocking group above B's override canvas",
       [](Hits& t) {
         Node* nested = UiBuild::NestedCanvas("Top", t.holder, 10);
         t.button->GetTransform().SetParent(&nested->GetTransform(), true);
         // The click is still expected: the panel group's raycast flag does not reach through the
         // override canvas, unlike alpha, which a later test shows crossing a nested canvas.
         t.Group(t.panel)->SetBlocksRaycasts(false);
       },
       true, ""},
      {"B's nested canvas has no raycaster",
       [](Hits& t) {
         // Below is drawn under B yet takes the hit. The false passed for Top leaves out its
         // raycaster, so B's graphic is not tested and the ray goes on to the parent canvas.
         UiBuild::Image("Below", t.holder, UiPlace::Stretch())->GetTransform().SetAsFirstSibling();
         Node* nested = UiBuild::NestedCanvas("Top", t.holder, 10, false);
         t.button->GetTransform().SetParent(&nested->GetTransform(), true);
       },
       false, "covered by Canvas/Panel/Holder/Below"},
      {"B unregistered from its canvas", [](Hits& t) { t.button->targetGraphic->UnregisterFromCanvas(); }, false,
       "nothing is hit"},
      {"B scrolled out of a masked viewport",
       [](Hits& t) {
         // The viewport is 500 high and B 200. From the viewport's middle at 250, B moves up 600
         // and spans 750 to 950, wholly above the mask's top edge at 500, so a tap on its centre
         // is masked.
         t.holder->AddComponent<ui::RectMask>();
         UiBuild::Place(*t.holder->GetRectTransform(), UiPlace::At(0, 0, 1080, 500));
         t.button->Rect()->SetAnchoredPosition({0, 600});
       },
       false, "masked by Canvas/Panel/Holder"},
      {"a disabled group that would let rays through",
       [](Hits& t) {
         ui::CanvasGroup* g = t.Group(&t.button->GetNode());
         // While enabled, this flag would let the tap pass through B. Disabling the component must
         // make the group count for nothing.
         g->SetBlocksRaycasts(false);
         g->SetEnabled(false);
       },
       true, ""},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    c.setup(*this);
    driver.Step();
    const ::testing::AssertionResult tap = driver.Tap("B");
    if (std::string(c.refusal).empty()) {
      EXPECT_TRUE(tap);
      EXPECT_EQ(clicks, 1);
    } else {
      EXPECT_FALSE(tap);
      EXPECT_NE(std::string(tap.message()).find(c.refusal), std::string::npos) << tap.message();
      // The same tap, sent anyway, does not click.
      const engine::Rect r = driver.ScreenRect("B");
      // TapScreen reports only that the tap was sent, so it succeeds here. The zero clicks show
      // that the driver's refusal agrees with the real event path.
      EXPECT_TRUE(driver.TapScreen(r.Center().x, r.Center().y));
      EXPECT_EQ(clicks, 0);
    }
    // The Step after Destroy clears the old tree before Build makes the next one.
    engine::Destroy(canvas);
    driver.Step();
    clicks = 0;
  }
}

TEST_F(Hits, InactiveNodesAreNotHit) {
  Build();
  driver.Step();
  // No Step follows, so the change must already count for the raycast. The full path still finds
  // the inactive node, which lets Tap name the reason.
  button->GetNode().SetActive(false);
  EXPECT_FALSE(ui::Raycaster::Raycast(ui::UiSystem::Current(), {540, 960}).Valid());
  const auto tap = driver.Tap("Canvas/Panel/Holder/B");
  EXPECT_FALSE(tap);
  EXPECT_NE(std::string(tap.message()).find("inactive"), std::string::npos);
}

TEST_F(Hits, DisabledStateShowsAboveANonInteractableGroup) {
  Build();
  Group(panel)->SetInteractable(false);
  driver.Step();
  EXPECT_EQ(button->CurrentState(), ui::SelectionState::Disabled);
  // The state must return to Normal straight from the setter, with no Step in between.
  panel->GetComponent<ui::CanvasGroup>()->SetInteractable(true);
  EXPECT_EQ(button->CurrentState(), ui::SelectionState::Normal);
}

TEST_F(Hits, EffectiveAlphaMultipliesUntilAGroupIgnoresItsParents) {
  Build();
  Group(panel)->SetAlpha(0.5f);
  ui::CanvasGroup* inner = Group(holder);
  inner->SetAlpha(0.5f);
  // The panel's 0.5 times the holder's 0.5 gives 0.25. Once the holder ignores its parents, only
  // its own 0.5 is left.
  EXPECT_FLOAT_EQ(driver.Alpha("B"), 0.25f);
  inner->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(driver.Alpha("B"), 0.5f);
  Node* nested = UiBuild::NestedCanvas("Top", holder, 10);
  button->GetTransform().SetParent(&nested->GetTransform(), true);
  EXPECT_FLOAT_EQ(driver.Alpha("B"), 0.5f);  // crosses the nested canvas
}

// Over comes first through its canvas's order of 5, Later next as a later sibling of the holder,
// and B last. Exactly three hits also means that the canvas, panel and holder rectangles add none.
TEST_F(Hits, HitsComeInReverseDrawOrder) {
  Build();
  Node* top = UiBuild::NestedCanvas("Top", canvas, 5);
  UiBuild::Image("Over", top, UiPlace::Stretch());
  UiBuild::Image("Later", panel, UiPlace::Stretch());
  driver.Step();
  const auto hits = ui::Raycaster::RaycastAll(ui::UiSystem::Current(), {540, 960});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].node->Name(), "Over");
  EXPECT_EQ(hits[1].node->Name(), "Later");
  EXPECT_EQ(hits[2].node->Name(), "B");
}

}  // namespace
