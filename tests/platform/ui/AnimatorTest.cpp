// The animator subset: states, exit-time and trigger transitions, state behaviours, curves applied through
// the type registry, and the warnings for what is not there.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/AnimatorController.h"
#include "platform/ui/animation/AnimatorStateBehaviour.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

using testsupport::UiBuild;
using testsupport::UiPlace;

// Plays a small animator controller, read from JSON, on a UI panel and checks states, transitions
// and the values its curves write. The fixture registers a state behaviour that adds a line to
// this shared journal, builds the panel with a canvas group and a badge child, and attaches the
// animator. Tests then set parameters or call Play and step frames of 1/60 s. The journal is
// static and outlives a test, so the fixture clears it, and tests clear it again when they want
// just the lines of their own calls.
std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// The animator creates these from the type name in the JSON, so a test has no instance to ask, and
// the callbacks report through the journal instead.
class RecordingBehaviour : public ui::AnimatorStateBehaviour {
 public:
  void OnStateEnter(ui::Animator&, const std::string& state) override { Journal().push_back("enter " + state); }
  void OnStateExit(ui::Animator&, const std::string& state) override { Journal().push_back("exit " + state); }
  void OnStateMachineEnter(ui::Animator&) override { Journal().push_back("machine"); }
};

// The numbers keep transitions from firing by accident: Level starts at 2, below the threshold of
// 5, so Idle stays put until a test raises it. An exitTime of 1 means one full length of the clip,
// which is 0.5 s for In. Out can be reached from any state, but only through its trigger.
constexpr const char* kPanel = R"({
  "$type": "AnimatorController",
  "name": "Panel",
  "parameters": [{"name": "IsLoop", "type": "Bool", "default": false}, {"name": "Out", "type": "Trigger"},
                 {"name": "Level", "type": "Int", "default": 2}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "behaviours": ["Test.RecordingBehaviour"]},
    {"name": "In", "clip": "Panel_In", "behaviours": ["Test.RecordingBehaviour"]},
    {"name": "Loop", "clip": "Panel_Loop", "behaviours": ["Test.RecordingBehaviour"]},
    {"name": "Out", "clip": "Panel_Out", "behaviours": ["Test.RecordingBehaviour"]}
  ],
  "transitions": [
    {"from": "In", "to": "Loop", "hasExitTime": true, "exitTime": 1},
    {"fromAny": true, "to": "Out", "duration": 0.1, "conditions": [{"mode": "If", "parameter": "Out"}]},
    {"from": "Idle", "to": "In", "conditions": [{"mode": "Greater", "parameter": "Level", "threshold": 5}]}
  ],
  "clips": [
    {"name": "Panel_In", "length": 0.5, "curves": [
      {"type": "UI.CanvasGroup", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
      {"path": "Badge", "property": "active", "stepped": true, "keys": [[0, 0], [0.25, 1]]}]},
    {"name": "Panel_Loop", "length": 1, "loop": true, "curves": [
      {"type": "UI.RectTransform", "property": "localScale.x", "keys": [[0, 1], [1, 2]]}]},
    {"name": "Panel_Out", "length": 0.3, "curves": [
      {"type": "UI.CanvasGroup", "property": "interactable", "keys": [[0, 1], [0.3, 0]]}]}
  ]
})";

class Animators : public testsupport::HeadlessEngineTest {
 protected:
  Animators() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    // The registry is global while the fixture is built for each test, so the type is added the
    // first time and found after that.
    if (registry.Find<RecordingBehaviour>() == nullptr) {
      registry.Add<RecordingBehaviour>("Test.RecordingBehaviour").Base<ui::AnimatorStateBehaviour>();
    }
    Journal().clear();
    engine::Node* canvas = UiBuild::Canvas("Canvas");
    panel = UiBuild::Rect("Panel", canvas, UiPlace::Stretch());
    group = panel->AddComponent<ui::CanvasGroup>();
    badge = UiBuild::Rect("Badge", panel, UiPlace::Centre(10, 10));
    controller = ui::AnimatorController::FromJson(kPanel, "panel.json");
    animator = panel->AddComponent<ui::Animator>();
    // Setting the controller enters the default state, so a test begins in Idle with that entry
    // already in the journal.
    animator->SetController(controller);
  }

  engine::Node* panel;
  engine::Node* badge;
  ui::CanvasGroup* group;
  ui::AnimatorController* controller;
  ui::Animator* animator;
};

TEST_F(Animators, TheControllerIsReadFromJson) {
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->Name(), "Panel");
  const std::vector<ui::AnimatorClipInfo> clips = animator->clips();
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0].name, "Panel_In");
  EXPECT_FLOAT_EQ(clips[0].length, 0.5f);
  EXPECT_EQ(clips[2].name, "Panel_Out");
  EXPECT_FLOAT_EQ(clips[2].length, 0.3f);
  EXPECT_EQ(animator->parameters().size(), 3u);
  EXPECT_TRUE(animator->HasState(0, "In"));
  EXPECT_FALSE(animator->HasState(0, "Disable"));
  // The controller has a single layer, so even a known state is not found on layer 1.
  EXPECT_FALSE(animator->HasState(1, "In"));
}

TEST_F(Animators, PlayEntersThenTheExitTimeMovesOn) {
  Journal().clear();
  animator->Play("In");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"exit Idle", "enter In"}));
  // Play applies the clip's first keys at once: alpha is 0 and the badge is off before a frame has
  // been stepped.
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(badge->ActiveSelf());
  // Fifteen frames are 0.25 s, half of the 0.5 s alpha curve.
  StepFrames(15);
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
  EXPECT_TRUE(badge->ActiveSelf());  // stepped on at 0.25 s
  // Frame 29 is still short of the clip's end, and the one step after it makes 0.5 s and takes the
  // exit transition.
  StepFrames(14);
  EXPECT_EQ(animator->CurrentState(), "In");
  Step();  // 0.5 s of scaled time
  EXPECT_EQ(animator->CurrentState(), "Loop");
  EXPECT_EQ(Journal().back(), "enter Loop");
  EXPECT_EQ(Journal()[Journal().size() - 2], "exit In");
  StepFrames(90);  // the loop clip wraps every second
  // Ninety frames are 1.5 s. The 1 s loop has wrapped to 0.5 s, where the scale from 1 to 2 stands
  // at 1.5.
  EXPECT_NEAR(panel->GetTransform().LocalScale().x, 1.5f, 1e-3f);
}

TEST_F(Animators, ScaledTimeDrivesTheStates) {
  animator->Play("In");
  E().timeScale = 0.5;
  // At half speed thirty frames are just 0.25 s of the clip, so the exit at 0.5 s takes sixty.
  StepFrames(30);
  EXPECT_EQ(animator->CurrentState(), "In");
  StepFrames(30);
  EXPECT_EQ(animator->CurrentState(), "Loop");
  E().timeScale = 1.0;
}

TEST_F(Animators, ATriggerIsConsumedOnce) {
  animator->Play("Loop");
  animator->SetTrigger("Out");
  // A waiting trigger reads as true. The step that takes the transition uses it up, and it reads
  // false from then on.
  EXPECT_TRUE(animator->GetBool("Out"));
  Step();
  EXPECT_EQ(animator->CurrentState(), "Out");
  EXPECT_FALSE(animator->GetBool("Out"));
  EXPECT_TRUE(animator->IsInTransition(0));
  // The transition lasts 0.1 s, which is six frames.
  StepFrames(6);
  EXPECT_FALSE(animator->IsInTransition(0));
  animator->Play("Loop");
  // If the trigger were still set, the transition from any state would pull the animator out of
  // Loop within these frames.
  StepFrames(3);
  EXPECT_EQ(animator->CurrentState(), "Loop");
  animator->SetTrigger("Out");
  animator->ResetTrigger("Out");
  Step();
  EXPECT_EQ(animator->CurrentState(), "Loop");
}

TEST_F(Animators, BoolCurvesStep) {
  animator->Play("Out");
  // A line from 1 at 0 s to 0 at 0.3 s would be at one third by now and read as false. The curve
  // has no stepped flag in the JSON, so holding the first key must come from the property being a
  // bool. Six more frames reach the second key.
  StepFrames(12);  // 0.2 s: a linear key would have crossed one half already
  EXPECT_TRUE(group->Interactable());
  StepFrames(6);
  EXPECT_FALSE(group->Interactable());
}

TEST_F(Animators, ConditionsOnNumbers) {
  // A step with Level at its default of 2 shows that the condition is tested and fails, before 6
  // makes it pass.
  Step();
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->SetInteger("Level", 6);
  Step();
  EXPECT_EQ(animator->CurrentState(), "In");
}

TEST_F(Animators, EnablingAgainRestartsWithTheDefaults) {
  animator->SetBool("IsLoop", true);
  animator->Play("Loop");
  Journal().clear();
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_FALSE(animator->GetBool("IsLoop"));
  EXPECT_EQ(animator->GetInteger("Level"), 2);
  // The journal has no exit line for Loop: disabling drops the state without calling its
  // behaviours, and enabling enters the state machine afresh. Parameters go back to their defaults
  // too.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"machine", "enter Idle"}));
}

TEST_F(Animators, UnknownNamesAndNoControllerWarnOnce) {
  animator->Play("Nope");
  animator->Play("Nope");
  animator->SetTrigger("Nope");
  animator->SetTrigger("Nope");
  // One warning for the unknown state and one for the unknown trigger, although the name is the
  // same and each call is made twice.
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 2u);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  auto* bare = badge->AddComponent<ui::Animator>();
  bare->Play("In");
  bare->Play("In");
  bare->SetBool("IsLoop", true);
  // The count runs on from 2. The animator without a controller adds one warning for its two Play
  // calls and one for SetBool.
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 4u);
  EXPECT_FALSE(bare->GetBool("IsLoop"));
}

TEST_F(Animators, BadEntriesInJsonAreLoggedAndSkipped) {
  ExpectError("states[1].clip: no clip named \"Missing\"");
  ExpectError("transitions[0]: names a state that does not exist");
  ExpectError("parameters[0].type: unknown parameter type \"Colour\"");
  const ui::AnimatorController* c = ui::AnimatorController::FromJson(R"({
    "$type": "AnimatorController",
    "parameters": [{"name": "P", "type": "Colour"}],
    "states": [{"name": "A"}, {"name": "B", "clip": "Missing"}],
    "transitions": [{"from": "A", "to": "C"}]
  })", "broken.json");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->parameters.empty());
  // State B is kept although its clip is missing; just the clip is dropped. The parameter and the
  // transition cannot work without the bad part, so they are left out whole.
  EXPECT_EQ(c->states.size(), 2u);
  EXPECT_TRUE(c->transitions.empty());
  // The JSON names no default state, so the first state in the list is taken.
  EXPECT_EQ(c->defaultState, "A");
}

}  // namespace
