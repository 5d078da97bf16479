// The help overlay on the shipped tips and modes: dots, steps, the swap of next for finish, the punch,
// the finish that ends the caller's routine, modes without steps and the no-video path.
#include <string>

#include <gtest/gtest.h>

#include "pages/controller/ViewController.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/core/UiBehaviour.h"
#include "screens/dialogs/UI_Tutorial.h"
#include "systems/player/PlayModeData.h"
#include "systems/tips/TipsData.h"
#include "tests/support/ScreenWorld.h"

namespace {

using screens::UI_Tutorial;

constexpr int kSettle = 40;

// The caller's component: the mode bar's help button starts the routine on itself.
class Caller : public engine::Cloneable<Caller, ui::UiBehaviour> {};

// Stands in for a video clip.
class StandInClip : public engine::Cloneable<StandInClip, engine::DataAsset> {};

class Tutorials : public ::testing::Test {
 protected:
  Tutorials() : driver(world.Driver()) {
    caller = engine::Node::CreateUI("HelpButton")->AddComponent<Caller>();
  }

  UI_Tutorial* Tutorial() { return world.Controller().GetInjectionInstance<UI_Tutorial>(); }
  bool Open() { return world.Controller().IsOverPageLive(UI_Tutorial::kPage, true); }
  static systems::PlayModeData Mode(const std::string& id) {
    systems::PlayModeData mode;
    mode.id = id;
    return mode;
  }
  // Starts the tutorial's routine on the caller and lets the overlay come in.
  engine::RoutineHandle Start(const std::string& id) {
    engine::RoutineHandle handle = caller->StartRoutine(Tutorial()->Show(Mode(id)));
    world.Step(kSettle);
    return handle;
  }
  int VisibleDots() {
    int n = 0;
    for (const auto& dot : Tutorial()->dots) n += dot.Get() != nullptr && dot.Get()->GetNode().ActiveSelf() ? 1 : 0;
    return n;
  }
  bool NextShown() { return Tutorial()->nextBtnViewElement.Get()->GetNode().ActiveInHierarchy(); }
  bool FinishShown() { return Tutorial()->finishBtnViewElement.Get()->GetNode().ActiveInHierarchy(); }
  void Finish(engine::RoutineHandle& handle) {
    ASSERT_TRUE(driver.Tap("page:Tutorial/Tutorial/Panel/Finish"));
    world.Step(kSettle);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(handle.Running());
  }

  testsupport::ScreenWorld world;
  testsupport::UiDriver& driver;
  Caller* caller;
};

TEST_F(Tutorials, TwoTeamsStepsThroughItsThreePagesAndFinishEndsTheRoutine) {
  engine::RoutineHandle handle = Start("TwoTeams");
  ASSERT_TRUE(Open());
  EXPECT_TRUE(handle.Running());
  UI_Tutorial* t = Tutorial();
  EXPECT_EQ(driver.Text("page:Tutorial/Tutorial/Panel/Title"), "Two Teams");
  EXPECT_EQ(VisibleDots(), 3);
  EXPECT_TRUE(t->dots[0].Get()->IsOn());
  EXPECT_FALSE(t->dots[1].Get()->IsOn());
  EXPECT_EQ(t->tipText.Get()->Term(), "Tutorial/TwoTeams_1");
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(FinishShown());
  auto scale = [t] { return t->image.Get()->GetTransform().LocalScale().x; };
  auto expectStep = [&](int step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(t->currentStep, step);
    EXPECT_EQ(t->tipText.Get()->Term(), "Tutorial/TwoTeams_" + std::to_string(step + 1));
    EXPECT_TRUE(t->dots[static_cast<std::size_t>(step)].Get()->IsOn());
    EXPECT_FALSE(t->dots[static_cast<std::size_t>(step - 1)].Get()->IsOn());
  };
  ASSERT_TRUE(driver.Tap("page:Tutorial/Tutorial/Panel/Next"));
  expectStep(1);
  EXPECT_TRUE(NextShown());
  world.Step(4);
  EXPECT_NE(scale(), 1.0f) << "the punch is under way";
  // The next step starts its punch again from scale 1.
  t->NextStep();
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  expectStep(2);
  world.Step(4);
  EXPECT_NE(scale(), 1.0f);
  world.Step(kSettle);
  EXPECT_FLOAT_EQ(t->image.Get()->GetTransform().LocalScale().x, 1.0f) << "the punch ends where it began";
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(FinishShown());
  EXPECT_TRUE(handle.Running());
  Finish(handle);

  // A shorter tutorial after it hides the third dot.
  engine::RoutineHandle second = Start("ThreeTeams");
  EXPECT_EQ(t->dots.size(), 3u);
  EXPECT_EQ(VisibleDots(), 2);
  EXPECT_FALSE(t->dots[2].Get()->GetNode().ActiveSelf());
  EXPECT_TRUE(NextShown()) << "each opening starts with next";
  EXPECT_FALSE(FinishShown());
}

TEST_F(Tutorials, OneStepShowsFinishAtOnceAndNextStaysOnIt) {
  auto* tips = engine::DataAsset::Create<systems::TipsData>();
  systems::TutorialData one;
  one.id = "Solo";
  one.itemTips.push_back({nullptr, nullptr, "Tutorial/CoOp_1"});
  tips->tutorialData.push_back(one);
  tips->tutorialData.push_back(world.Content().tips->GetTutorialData("TwoTeams"));
  Tutorial()->tipsData = tips;
  engine::RoutineHandle handle = Start("Solo");
  ASSERT_TRUE(Open());
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(FinishShown());
  Tutorial()->NextStep();
  EXPECT_EQ(Tutorial()->currentStep, 0);
  EXPECT_EQ(Tutorial()->tipText.Get()->Term(), "Tutorial/CoOp_1");
  Finish(handle);
  engine::RoutineHandle again = Start("TwoTeams");
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(FinishShown());
}

TEST_F(Tutorials, AModeWithoutATutorialWarnsAndOpensNothing) {
  driver.ClearLogs();
  engine::RoutineHandle handle = caller->StartRoutine(Tutorial()->Show(Mode("Unknown")));
  EXPECT_FALSE(handle.Running());
  EXPECT_TRUE(driver.ExpectLog(engine::LogLevel::Warning, "The play mode Unknown has no tutorial"));
  world.Step(kSettle);
  EXPECT_FALSE(Open());
}

TEST_F(Tutorials, AClipTakesTheNoVideoPathAndKeepsThePictureAndTip) {
  auto* tips = engine::DataAsset::Create<systems::TipsData>();
  systems::TutorialData withClip = world.Content().tips->GetTutorialData("TwoTeams");
  withClip.itemTips[0].videoClip = engine::DataAsset::Create<StandInClip>();
  tips->tutorialData.push_back(withClip);
  Tutorial()->tipsData = tips;
  caller->StartRoutine(Tutorial()->Show(Mode("TwoTeams")));
  UI_Tutorial* t = Tutorial();
  // Until the player reports, the surface and the loading marker are on.
  EXPECT_TRUE(t->videoImage.Get()->Enabled());
  EXPECT_TRUE(t->loadingImage.Get()->Enabled());
  world.Step(kSettle);
  EXPECT_FALSE(t->videoImage.Get()->GetNode().ActiveSelf());
  EXPECT_FALSE(t->loadingImage.Get()->Enabled());
  EXPECT_TRUE(t->image.Get()->GetNode().ActiveInHierarchy());
  EXPECT_EQ(t->tipText.Get()->Term(), "Tutorial/TwoTeams_1");
}

TEST_F(Tutorials, DeactivatingTheCallerEndsTheRoutine) {
  engine::RoutineHandle handle = Start("TwoTeams");
  ASSERT_TRUE(handle.Running());
  caller->GetNode().SetActive(false);
  EXPECT_FALSE(handle.Running());
}

}  // namespace
