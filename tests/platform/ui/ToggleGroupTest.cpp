// A toggle group keeps at most one toggle on; the others' off events come before the on event.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"
#include "tests/support/UiDriver.h"

namespace {

using testsupport::UiBuild;
using testsupport::UiPlace;

// The members are public because the actions in the case table are plain functions that take the
// fixture by reference.
class Toggles : public testsupport::HeadlessEngineTest {
 public:
  Toggles() : driver(Headless()) {}

  // Can be called again within a test once the former canvas is destroyed; it replaces group and
  // toggles and leaves events empty, so a case sees only what its own action causes.
  void Build(bool allowSwitchOff) {
    engine::Node* canvas = UiBuild::Canvas("Canvas");
    group = canvas->AddComponent<ui::ToggleGroup>();
    group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
      const std::string name = "T" + std::to_string(i + 1);
      ui::Toggle* t = UiBuild::Toggle(name, canvas, UiPlace::Centre(100, 100, -200.0f + 200.0f * static_cast<float>(i), 0), group);
      t->onValueChanged.AddListener([this, name](bool on) { events += name + "(" + (on ? "true" : "false") + ") "; });
      toggles[i] = t;
    }
    driver.Step();  // the group's first frame turns T1 on
    events.clear();
  }
  // Lists every toggle that is on, such as "T1 T3", so a group that wrongly leaves two on fails
  // the comparison. The last space is cut off, and an empty list reads "none".
  std::string On() const {
    std::string on;
    for (const ui::Toggle* t : toggles) {
      if (t->IsOn()) on += t->GetNode().Name() + " ";
    }
    return on.empty() ? "none" : on.substr(0, on.size() - 1);
  }

  testsupport::UiDriver driver;
  ui::ToggleGroup* group = nullptr;
  ui::Toggle* toggles[3] = {};
  std::string events;
};

// One action on a freshly built group, with the exact event text and the toggles that must be on
// afterwards.
struct GroupCase {
  const char* name;
  bool allowSwitchOff;
  std::function<void(Toggles&)> action;
  const char* events;
  const char* on;
};

// Tapping the only toggle that is on changes nothing unless allowSwitchOff is set. The silent
// calls still enforce the rule of one: turning T3 on that way also turns T1 off, without an event.
TEST_F(Toggles, GroupCases) {
  const GroupCase cases[] = {
      {"click T2 while T1 is on", false, [](Toggles& t) { EXPECT_TRUE(t.driver.Tap("T2")); }, "T1(false) T2(true) ", "T2"},
      {"click T1, the only one on", false, [](Toggles& t) { EXPECT_TRUE(t.driver.Tap("T1")); }, "", "T1"},
      {"click T1 with allowSwitchOff", true,
       [](Toggles& t) {
         // T1 is put on silently, so the case does not depend on what the first frame did and the
         // tap's off event is the only one recorded.
         t.toggles[0]->SetIsOn(true, false);
         EXPECT_TRUE(t.driver.Tap("T1"));
       },
       "T1(false) ", "none"},
      {"TurnAllOff without events", false, [](Toggles& t) { t.group->TurnAllOff(false); }, "", "none"},
      {"T3 on without events", false, [](Toggles& t) { t.toggles[2]->SetIsOn(true, false); }, "", "T3"},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.allowSwitchOff);
    c.action(*this);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(On(), c.on);
    // The group sits on the canvas, so this removes the whole set-up. The Step lets the
    // destruction take effect before the next Build creates toggles with the same names.
    engine::Destroy(&group->GetNode());
    driver.Step();
  }
}

TEST_F(Toggles, TheGroupsFirstFrameTurnsTheFirstToggleOn) {
  engine::Node* canvas = UiBuild::Canvas("Canvas");
  auto* g = canvas->AddComponent<ui::ToggleGroup>();
  ui::Toggle* a = UiBuild::Toggle("A", canvas, UiPlace::Centre(100, 100, -100, 0), g);
  ui::Toggle* b = UiBuild::Toggle("B", canvas, UiPlace::Centre(100, 100, 100, 0), g);
  // Nothing is on when the toggles are created; the choice is made in the first frame, and each
  // toggle's graphic is then enabled or disabled to match.
  EXPECT_FALSE(a->IsOn());
  driver.Step();
  EXPECT_TRUE(a->IsOn());
  EXPECT_FALSE(b->IsOn());
  EXPECT_TRUE(a->graphic->Enabled());
  EXPECT_FALSE(b->graphic->Enabled());
}

}  // namespace
