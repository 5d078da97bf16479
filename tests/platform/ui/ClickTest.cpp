// Presses, releases and drags of independent pointers: what clicks, what drags, what the press and the
// selection become.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"

namespace {

using engine::Node;
using engine::Vec2;
using testsupport::UiBuild;
using testsupport::UiPlace;

// A canvas scaled 2x (540 × 960 reference on the 1080 × 1920 screen) with button B on the left, C on the
// right, and S inside a vertical scroll view.
class Clicks : public testsupport::HeadlessEngineTest {
 public:
  // S sits 100 to 200 units below the top of the 900-unit content, which puts it in the middle of
  // the 300-unit view, so it can be pressed without scrolling first. Unrestricted movement without
  // inertia keeps spring and glide out of the content's position, so a drag test can compare exact
  // distances. The closing step runs one frame over the finished tree before a test measures or
  // presses something.
  Clicks() : driver(Headless()) {
    canvas = UiBuild::Canvas("Canvas", 0, {540, 960});
    b = UiBuild::Button("B", canvas, UiPlace::Centre(100, 60, -150, 300), "B");
    c = UiBuild::Button("C", canvas, UiPlace::Centre(100, 60, 150, 300));
    ui::Image* view = UiBuild::Image("View", canvas, UiPlace::Centre(300, 300, 0, -100));
    view->GetNode().AddComponent<ui::RectMask>();
    Node* content = UiBuild::Rect("Content", &view->GetNode(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 900}, {}});
    scroll = view->GetNode().AddComponent<ui::ScrollView>();
    scroll->content = content->GetRectTransform();
    scroll->horizontal = false;
    scroll->movementType = ui::MovementType::Unrestricted;
    scroll->inertia = false;
    s = UiBuild::Button("S", content, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 100}, {0, -100}});
    b->onClick.AddListener([this] { log += "B "; });
    c->onClick.AddListener([this] { log += "C "; });
    s->onClick.AddListener([this] { log += "S "; });
    driver.Step();
  }

  // Measured afresh on each call, in screen pixels, so the answer for S follows the content when
  // it has scrolled.
  Vec2 At(const char* name) { return driver.ScreenRect(name).Center(); }

  testsupport::UiDriver driver;
  Node* canvas;
  ui::Button* b;
  ui::Button* c;
  ui::Button* s;
  ui::ScrollView* scroll;
  // Each click appends the button's name and a space, so one string shows which buttons clicked,
  // how often and in what order.
  std::string log;
};

// The step between down and up gives the press a frame of its own, in which the Pressed state can
// be seen.
TEST_F(Clicks, DownAndUpOnOneButtonClicksIt) {
  driver.PostDown(At("B"));
  driver.Step();
  EXPECT_EQ(b->CurrentState(), ui::SelectionState::Pressed);
  driver.PostUp(At("B"));
  driver.Step();
  EXPECT_EQ(log, "B ");
}

// A click needs the press and the release on the same button. Here B loses its press without
// clicking, and C does not click because it was never pressed.
TEST_F(Clicks, UpOverAnotherButtonReleasesWithoutAClick) {
  driver.PostDown(At("B"));
  driver.Step();
  driver.PostMove(At("C"));
  driver.PostUp(At("C"));
  driver.Step();
  EXPECT_EQ(log, "");
  EXPECT_FALSE(b->IsPointerDown());
}

struct DragCase {
  const char* name;
  const char* button;
  std::vector<float> moves;  // pixels upwards from the press, one step each
  const char* clicked;
  // Compared with the content's position after the release, so pixels of drag are halved by the
  // canvas scale.
  float contentMoved;  // canvas units
};

// The 15 px move crosses the threshold and hands the press to the scroll view, but does not itself
// move the content. Only the way from 15 to 35 px counts: 20 px, or 10 canvas units. B has no
// scroll view above it to take the drag, so even 40 px leave its click intact.
TEST_F(Clicks, DragsPastTheThresholdTakeThePress) {
  const DragCase cases[] = {
      {"in a scroll view, 5 px", "S", {5}, "S ", 0},
      {"in a scroll view, 15 px then 20 px more", "S", {15, 35}, "", 10},  // 20 px at scale 2
      {"outside scroll views, 40 px", "B", {10, 20, 40}, "B ", 0},
  };
  for (const DragCase& dc : cases) {
    SCOPED_TRACE(dc.name);
    log.clear();
    const float start = scroll->content->AnchoredPosition().y;
    const Vec2 press = At(dc.button);
    driver.PostDown(press);
    driver.Step();
    const ui::Button* pressed = dc.button[0] == 'S' ? s : b;
    for (std::size_t i = 0; i < dc.moves.size(); ++i) {
      driver.PostMove({press.x, press.y + dc.moves[i]});
      driver.Step();
      // The first move of a case without a click is already past the threshold, so the press must
      // be gone then, not just at the release.
      if (std::string(dc.clicked).empty() && i == 0) EXPECT_FALSE(pressed->IsPointerDown()) << "the drag took the press";
    }
    // Released exactly where the last move ended, so the up adds no distance of its own.
    driver.PostUp({press.x, press.y + dc.moves.back()});
    driver.Step();
    EXPECT_EQ(log, dc.clicked);
    EXPECT_NEAR(scroll->content->AnchoredPosition().y - start, dc.contentMoved, 1e-3f);
    // Puts the content back, so that the next case starts from the same scroll position.
    scroll->content->SetAnchoredPosition({0, start});
  }
}

// The label lies over the button and is now hit in its place, so both press and release have to
// find their way from the label up to B.
TEST_F(Clicks, ReleaseOverTheButtonsOwnRaycastLabelClicksIt) {
  b->GetNode().GetComponentInChildren<ui::Label>()->raycastTarget = true;
  driver.PostDown(At("B"));
  driver.Step();
  driver.PostUp(At("B"));
  driver.Step();
  EXPECT_EQ(log, "B ");
}

// The last argument is the pointer's id. Pointer 2 never goes up, so C must still be held after
// pointer 1 has clicked B.
TEST_F(Clicks, PointersAreIndependent) {
  driver.PostDown(At("B"), 1);
  driver.Step();
  driver.PostDown(At("C"), 2);
  driver.Step();
  driver.PostUp(At("B"), 1);
  driver.Step();
  EXPECT_EQ(log, "B ");
  EXPECT_TRUE(c->IsPointerDown());
}

TEST_F(Clicks, AButtonThatStopsBeingUsableBeforeTheUpDoesNotClick) {
  // Two ways to become unusable with the press still held: not interactable, and inactive.
  const std::function<void()> changes[] = {[this] { b->SetInteractable(false); }, [this] { b->GetNode().SetActive(false); }};
  for (const auto& change : changes) {
    // Undoes the change of the previous pass; without this the second pass would press a button
    // that is already disabled.
    b->SetInteractable(true);
    b->GetNode().SetActive(true);
    driver.Step();
    // Taken while B is active and kept for the up, by which time B may be inactive.
    const Vec2 at = At("B");
    driver.PostDown(at);
    driver.Step();
    change();
    driver.PostUp(at);
    driver.Step();
  }
  // Checked once after both passes, since a click in either would still be in the log.
  EXPECT_EQ(log, "");
}

TEST_F(Clicks, DownOnEmptySpaceClearsTheSelection) {
  driver.PostDown(At("B"));
  driver.Step();
  driver.PostUp(At("B"));
  driver.Step();
  ui::EventSystem& events = ui::UiSystem::Current().Events();
  EXPECT_EQ(events.SelectedObject(), &b->GetNode());
  EXPECT_EQ(b->CurrentState(), ui::SelectionState::Selected);
  // The point (5, 5) is in the lower left corner of the screen, clear of the buttons and the
  // scroll view.
  EXPECT_TRUE(driver.TapScreen(5, 5));
  EXPECT_EQ(events.SelectedObject(), nullptr);
  EXPECT_EQ(b->CurrentState(), ui::SelectionState::Normal);
}

// Enter reaches C only through the selection, as no pointer is involved. Submit called directly
// runs the same listeners at once, without a step, and does nothing on an inactive button.
TEST_F(Clicks, EnterSubmitsTheSelectedButton) {
  ui::UiSystem::Current().Events().SetSelectedObject(&c->GetNode());
  engine::PlatformEvent enter;
  enter.kind = engine::PlatformEventKind::KeyDown;
  enter.key = engine::Key::Enter;
  Headless().Platform().Post(enter);
  driver.Step();
  EXPECT_EQ(log, "C ");
  c->Submit();
  EXPECT_EQ(log, "C C ");
  c->GetNode().SetActive(false);
  c->Submit();
  EXPECT_EQ(log, "C C ");
}

TEST_F(Clicks, AHandlersExceptionIsLoggedAndTheFrameGoesOn) {
  ExpectError("listener failed");
  // Added after the fixture's listener, so "B " is already in the log when this one throws. The
  // later tap on C shows that input is still handled afterwards.
  b->onClick.AddListener([] { throw engine::Error("listener failed"); });
  EXPECT_TRUE(driver.Tap("B"));
  EXPECT_EQ(log, "B ");
  EXPECT_TRUE(driver.Tap("C"));
  EXPECT_EQ(log, "B C ");
}

}  // namespace
