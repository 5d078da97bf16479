// The driver's addressing, waits, dump and logs; the input states it feeds; the text reveal; what brings
// an unregistered graphic back; and who is told of group changes.
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/Raycaster.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextRevealPlayer.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"
#include "tests/support/UiTreeDump.h"

namespace {

using engine::Node;
using testsupport::UiBuild;
using testsupport::UiPlace;

// Checks the driver that other interface tests lean on, along with some interface behaviour that
// is easiest to watch through it. The driver finds nodes, steps frames, posts input and keeps
// logs, and its failures have to say what went wrong, so several tests compare the message text
// itself. Other tests follow input states, a text reveal, graphic registration and group
// notifications frame by frame or call by call. The canvas is not scaled, so rectangles in the
// dump can be worked out from the sizes given here.
class Driver : public testsupport::HeadlessEngineTest {
 protected:
  Driver() : driver(Headless()) { canvas = UiBuild::Canvas("Canvas"); }
  testsupport::UiDriver driver;
  Node* canvas;
};

// An address is a path from the root, a bare name or a registered prefix with a rest. A bare name
// must match exactly one active node; with two matches the driver returns null and lists both
// paths rather than picking one.
TEST_F(Driver, FindsByPathByUniqueNameAndByResolver) {
  Node* page = UiBuild::Rect("Page", canvas, UiPlace::Stretch());
  UiBuild::Button("Ok", page, UiPlace::Centre(100, 50, -100, 0));
  UiBuild::Button("Ok", canvas, UiPlace::Centre(100, 50, 100, 0));
  std::string error;
  EXPECT_EQ(driver.Find("Canvas/Page/Ok", &error)->Parent(), page);
  EXPECT_EQ(driver.Find("Ok", &error), nullptr);
  EXPECT_EQ(error, "2 active nodes are named Ok: Canvas/Page/Ok Canvas/Ok");
  EXPECT_EQ(driver.Find("Nope", &error), nullptr);
  EXPECT_EQ(error, "no active node named Nope");
  EXPECT_EQ(driver.Find("Canvas/Nope", &error), nullptr);
  // The resolver gets what follows the prefix, so "page:Ok" arrives as "Ok". It returns null and
  // fills in the reason when it finds nothing, and that reason becomes the caller's error
  // unchanged.
  driver.AddResolver("page:", [page](const std::string& rest, std::string& why) -> Node* {
    if (engine::Transform* t = page->GetTransform().Find(rest)) return &t->GetNode();
    why = "no " + rest + " on the page";
    return nullptr;
  });
  EXPECT_EQ(driver.Find("page:Ok")->Parent(), page);
  EXPECT_EQ(driver.Find("page:Cancel", &error), nullptr);
  EXPECT_EQ(error, "no Cancel on the page");
  // Takes the first Ok out of the count with its parent, which leaves the other one unique.
  page->SetActive(false);
  EXPECT_EQ(driver.Find("Ok")->Parent(), canvas);  // inactive nodes do not count for bare names
}

// The pattern is a regular expression. A failed wait names what it waited for and appends the
// tree. The label is centred on 1080 × 1920, so its corner is at 540 - 150 = 390 and 960 - 25 =
// 935.
TEST_F(Driver, WaitsTimeOutWithWhatAndTheDump) {
  ui::Label* label = UiBuild::Label("Status", canvas, UiPlace::Centre(300, 50), "Loading", 20);
  const ::testing::AssertionResult waited = driver.WaitText("Status", "^Ready$", 5);
  EXPECT_FALSE(waited);
  EXPECT_NE(std::string(waited.message()).find("the text of Status to match ^Ready$"), std::string::npos);
  EXPECT_NE(std::string(waited.message()).find("Status [390.00, 935.00, 300.00, 50.00] | Label \"Loading\""),
            std::string::npos)
      << waited.message();
  const long long before = Frame();
  label->SetText("Ready");
  EXPECT_TRUE(driver.WaitText("Status", "^Ready$", 5));
  EXPECT_EQ(Frame(), before);  // already true: no frame stepped
  label->GetNode().SetActive(false);
  EXPECT_TRUE(driver.WaitActive("Status", false, 1));
  driver.StepSeconds(0.5);
  // Half a second is 30 frames, so a frame is 1/60 s. Counting from the same start also shows that
  // the wait for the inactive label took no frame.
  EXPECT_EQ(Frame(), before + 30);
}

// Dumps are compared as text, so their format must not vary: two decimals, no negative zero for
// -0.001, line breaks escaped and markup tags dropped. The title shows the alpha of 0.50 it
// inherits from the group, and an inactive node gets neither rectangle nor components.
TEST_F(Driver, TheDumpIsStable) {
  Node* panel = UiBuild::Rect("Panel", canvas, UiPlace::At(-0.001f, 10, 200, 100));
  auto* group = panel->AddComponent<ui::CanvasGroup>();
  group->SetAlpha(0.5f);
  group->SetInteractable(false);
  UiBuild::Label("Title", panel, UiPlace::Stretch(), "Line\n<b>two</b>", 20);
  UiBuild::Rect("Hidden", panel, UiPlace::Stretch())->SetActive(false);
  EXPECT_EQ(driver.Dump("Canvas/Panel"),
            "Panel [0.00, 10.00, 200.00, 100.00] alpha=0.50 | Group(alpha=0.50, interactable=off)\n"
            "  Title [0.00, 10.00, 200.00, 100.00] alpha=0.50 | Label \"Line\\ntwo\"\n"
            "  Hidden (inactive)\n");
  EXPECT_EQ(testsupport::UiTreeDump::Fixed2(-0.004f), "0.00");
  EXPECT_EQ(testsupport::UiTreeDump::Fixed2(1234.567f), "1234.57");
}

// A log entry matches by level and by a part of its text. Looking for it does not use it up; only
// clearing does.
TEST_F(Driver, LogsAreKeptUntilCleared) {
  engine::Log::Warning("something odd");
  EXPECT_TRUE(driver.ExpectLog(engine::LogLevel::Warning, "odd"));
  EXPECT_FALSE(driver.ExpectLog(engine::LogLevel::Error, "odd"));
  driver.ClearLogs();
  EXPECT_FALSE(driver.ExpectLog(engine::LogLevel::Warning, "odd"));
}

// Down and up are true for a single frame, while held lasts from the press until the release. The
// touch is no longer counted in the frame of the up. The same events also reach the button in the
// middle of the screen, so polled input and clicks cannot drift apart.
TEST_F(Driver, InputStatesAgreeWithTheEvents) {
  ui::Button* b = UiBuild::Button("B", canvas, UiPlace::Centre(200, 200));
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  driver.PostDown({540, 960});
  driver.Step();
  const engine::Input& input = engine::Input::Of(E());
  EXPECT_TRUE(input.PrimaryDown());
  EXPECT_TRUE(input.PrimaryHeld());
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.PrimaryPosition(), engine::Vec2(540, 960));
  driver.Step();
  EXPECT_FALSE(engine::Input::Of(E()).PrimaryDown());
  EXPECT_TRUE(engine::Input::Of(E()).PrimaryHeld());
  driver.PostUp({540, 960});
  driver.Step();
  EXPECT_TRUE(engine::Input::Of(E()).PrimaryUp());
  EXPECT_EQ(engine::Input::Of(E()).TouchCount(), 0);
  EXPECT_EQ(clicks, 1);
  // A long press is still a click once it is released.
  ASSERT_TRUE(driver.Hold("B", 1.0));
  EXPECT_EQ(clicks, 2);
}

TEST_F(Driver, TextRevealsCharacterByCharacter) {
  ui::Label* label = UiBuild::Label("Tip", canvas, UiPlace::Centre(800, 100), "", 20);
  auto* reveal = label->GetNode().AddComponent<ui::TextRevealPlayer>();
  int revealed = 0;
  reveal->onRevealed.AddListener([&] { ++revealed; });
  reveal->ShowText("abcdefghij");  // 10 characters: the last starts at 0.225 s and is in at 0.375 s
  EXPECT_TRUE(reveal->IsRevealing());
  driver.Step(3);  // 0.05 s: the first character is a third in, the third not yet started
  const ui::UiMesh& mesh = label->Mesh();
  // Ten characters of four vertices each: those not yet revealed are in the mesh with alpha 0.
  // Vertex 8 therefore belongs to the third character and vertex 36 to the tenth.
  ASSERT_EQ(mesh.vertices.size(), 40u);
  EXPECT_NEAR(mesh.vertices[0].color.a, 1.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(mesh.vertices[8].color.a, 0.0f, 1e-6f);
  // Makes 23 frames in all, about 0.383 s, just past the end at 0.375 s.
  driver.Step(20);
  EXPECT_FALSE(reveal->IsRevealing());
  EXPECT_EQ(revealed, 1);
  EXPECT_NEAR(label->Mesh().vertices[36].color.a, 1.0f, 1e-6f);
  reveal->ShowText("again");
  // Stopping early completes the reveal: the text is fully visible at once, and the listener is
  // told just as after a normal end.
  reveal->StopShowing();
  EXPECT_FALSE(reveal->IsRevealing());
  EXPECT_EQ(revealed, 2);
  EXPECT_NEAR(label->Mesh().vertices[0].color.a, 1.0f, 1e-6f);
}

TEST_F(Driver, AnUnregisteredGraphicComesBackWithEnableOrAParentChange) {
  ui::Image* image = UiBuild::Image("Hit", canvas, UiPlace::Centre(200, 200));
  Node* other = UiBuild::Rect("Other", canvas, UiPlace::Stretch());
  // True when the image is the topmost hit in the middle of the screen. Other covers that point
  // too, but has no graphic to be hit.
  auto hit = [&] { return ui::Raycaster::Raycast(ui::UiSystem::Current(), {540, 960}).node.Get() == &image->GetNode(); };
  driver.Step();
  EXPECT_TRUE(hit());
  image->UnregisterFromCanvas();
  EXPECT_FALSE(hit());
  // Each of the following blocks unregisters the image again and then tries one way back. No step
  // comes between, so the registration has to take effect immediately.
  image->SetEnabled(false);
  image->SetEnabled(true);
  EXPECT_TRUE(hit());
  image->UnregisterFromCanvas();
  image->GetNode().SetActive(false);
  image->GetNode().SetActive(true);
  EXPECT_TRUE(hit());
  image->UnregisterFromCanvas();
  image->GetTransform().SetParent(&other->GetTransform(), true);
  EXPECT_TRUE(hit());
  image->UnregisterFromCanvas();
  other->AddComponent<ui::Canvas>();  // a canvas change
  EXPECT_TRUE(image->IsRegistered());
}

// Counts the notifications only, so a test can tell one call from two.
class GroupWatcher : public engine::Cloneable<GroupWatcher, ui::UiBehaviour> {
 public:
  int calls = 0;

 protected:
  void OnCanvasGroupChanged() override { ++calls; }
};

// The watcher sits one level below the group, so the change has to travel down to it. The number
// of calls while the group is added is not fixed, only that there is at least one; from there on
// each real change adds exactly one.
TEST_F(Driver, GroupChangesAndReparentingReachTheComponentsBelow) {
  Node* panel = UiBuild::Rect("Panel", canvas, UiPlace::Stretch());
  Node* other = UiBuild::Rect("Other", canvas, UiPlace::Stretch());
  Node* child = UiBuild::Rect("Child", panel, UiPlace::Stretch());
  auto* watcher = child->AddComponent<GroupWatcher>();
  auto* group = panel->AddComponent<ui::CanvasGroup>();
  const int afterAdd = watcher->calls;
  EXPECT_GE(afterAdd, 1);
  group->SetAlpha(0.3f);
  EXPECT_EQ(watcher->calls, afterAdd + 1);
  group->SetAlpha(0.3f);  // unchanged: nothing to tell
  EXPECT_EQ(watcher->calls, afterAdd + 1);
  // Moving out from under the group changes which groups apply to the child, and that is reported
  // once.
  child->GetTransform().SetParent(&other->GetTransform(), true);
  EXPECT_EQ(watcher->calls, afterAdd + 2);
}

}  // namespace
