// View elements through direct change requests and requested pools: placement, moves, the four
// transitions, durations, groups, guarded listeners and hit-testing, with the listeners' tapes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "pages/element/ViewElementGroup.h"
#include "pages/element/ViewElementLifeCycle.h"
#include "pages/element/ViewStateBehaviour.h"
#include "pages/pool/ViewElementRequestedPool.h"
#include "pages/pool/ViewElementRuntimePool.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphic/Graphic.h"
#include "tests/pages/PageTest.h"
#include "tests/support/PageAddressing.h"
#include "tests/support/PageFixtures.h"
#include "tests/support/RecordingLifeCycle.h"

namespace {

using pages::ViewElement;
using pages::ViewElementTransform;
using testsupport::PageWorld;
using testsupport::RecordingLifeCycle;
using Tape = std::vector<std::string>;

class ElementTest : public pagetest::PageTest {
 protected:
  void SetUp() override {
    world.StartWithFixture();
    world.Step();
    RecordingLifeCycle::Tape().clear();
  }

  ViewElement* Get(const std::string& templateName) {
    return pages::ViewController::runtimePool()->RequestViewElement(PageWorld::TemplateElement(templateName));
  }
  // Shown under the holder, at once.
  ViewElement* Shown(const std::string& templateName, engine::Transform* parent = nullptr) {
    ViewElement* e = Get(templateName);
    e->ChangePage(true, parent != nullptr ? parent : &world.Holder(), nullptr);
    RecordingLifeCycle::Tape().clear();
    return e;
  }
  static ViewElementTransform At(engine::Vec3 position, pages::RectTransformFlag flags = pages::RectTransformFlag::All) {
    ViewElementTransform t;
    t.rectTransformData.anchoredPosition = position;
    t.rectTransformFlag = flags;
    return t;
  }
  static ViewElementTransform ByPath() {
    ViewElementTransform t;
    t.parentPath = "Holder";
    return t;
  }
  static Tape TapeOf(const ViewElement* e) { return RecordingLifeCycle::TapeOf(e->GetNode().Name()); }
};

TEST_F(ElementTest, AFirstShowIsPlacedWithoutATweenAndShownAfterItsDelay) {
  ViewElement* e = Get("fixture/ActiveSwitch");
  ViewElementTransform placement = At({10.0f, 20.0f, 0.0f}, pages::RectTransformFlag::AnchoredPosition);
  placement.rectTransformData.sizeDelta = {50.0f, 50.0f};
  e->ChangePage(true, &world.Holder(), &placement, 3, 0.4f, 0.1f);
  EXPECT_EQ(e->sortingOrder, 3);
  EXPECT_EQ(e->GetTransform().Parent(), &world.Holder());
  EXPECT_EQ(e->rectTransform()->anchoredPosition3D, engine::Vec3(10.0f, 20.0f, 0.0f));
  EXPECT_EQ(e->rectTransform()->sizeDelta, engine::Vec2(100.0f, 100.0f));  // not flagged
  EXPECT_EQ(TapeOf(e), Tape{"OnChangePage(true)"});
  world.Step(5);
  EXPECT_FALSE(e->IsShowed());
  EXPECT_FALSE(e->GetNode().ActiveSelf());
  world.Step(2);
  EXPECT_TRUE(e->IsShowed());
  EXPECT_TRUE(e->GetNode().ActiveSelf());
  EXPECT_EQ(TapeOf(e), (Tape{"OnChangePage(true)", "OnBeforeShow", "OnStartShow"}));
  EXPECT_EQ(e->changePageRoutine, nullptr);
}

TEST_F(ElementTest, UnderTheSameParentByPathOnlyAReshowReplaysTheShow) {
  ViewElement* e = Shown("fixture/Animator");
  const ViewElementTransform byPath = ByPath();
  e->ChangePage(true, &world.Holder(), &byPath);
  EXPECT_EQ(TapeOf(e), Tape{"OnChangePage(true)"});
  world.Step(10);
  const double before = e->animator()->StateTime();
  EXPECT_GT(before, 0.0);
  e->ChangePage(true, &world.Holder(), &byPath, 0, 0.0f, 0.0f, false, true);
  EXPECT_EQ(TapeOf(e), (Tape{"OnChangePage(true)", "OnChangePage(true)", "OnBeforeShow", "OnStartShow"}));
  EXPECT_EQ(e->animator()->CurrentState(), "In");
  EXPECT_LT(e->animator()->StateTime(), before);
}

TEST_F(ElementTest, AMoveTweensToThePlacementWithQuadEaseOutAndDoesNotShowAgain) {
  ViewElement* e = Shown("fixture/ActiveSwitch");
  engine::Transform& other = world.Holder("Other");
  ViewElementTransform target = At({100.0f, 0.0f, 0.0f});
  target.rectTransformData.localScale = {2.0f, 2.0f, 2.0f};
  target.rectTransformData.sizeDelta = {40.0f, 30.0f};
  e->ChangePage(true, &other, &target, 0, 0.4f);
  EXPECT_EQ(e->GetTransform().Parent(), &other);
  EXPECT_EQ(e->rectTransform()->sizeDelta, engine::Vec2(40.0f, 30.0f));  // the other values at once
  world.Step(12);  // half way: QuadEaseOut(0.5) = 0.75
  EXPECT_NEAR(e->rectTransform()->anchoredPosition3D.x, 75.0f, 0.5f);
  EXPECT_NEAR(e->rectTransform()->LocalScale().x, 1.75f, 0.01f);
  world.Step(14);
  EXPECT_EQ(e->rectTransform()->anchoredPosition3D, engine::Vec3(100.0f, 0.0f, 0.0f));
  EXPECT_EQ(e->rectTransform()->LocalScale(), engine::Vec3(2.0f, 2.0f, 2.0f));
  EXPECT_EQ(TapeOf(e), Tape{"OnChangePage(true)"});
}

TEST_F(ElementTest, ANegativeTweenTimeLeavesThenShowsAgainWithoutGoingBackToThePool) {
  ViewElement* e = Shown("fixture/Animator");
  engine::Transform& other = world.Holder("Other");
  const ViewElementTransform target = At({30.0f, 0.0f, 0.0f});
  e->ChangePage(true, &other, &target, 0, -1.0f);
  EXPECT_TRUE(e->OnLeaveWorking);
  // Meanwhile the template's next request gets another instance.
  ViewElement* another = Get("fixture/Animator");
  EXPECT_NE(another, e);
  world.Step(20);  // the out wait: 0.3 s clip - 0.05
  EXPECT_EQ(Warnings("Try to ReShow "), 1u);
  EXPECT_TRUE(e->IsShowed());
  EXPECT_TRUE(e->GetNode().ActiveSelf());
  EXPECT_EQ(e->GetTransform().Parent(), &other);
  EXPECT_EQ(e->rectTransform()->anchoredPosition3D.x, 30.0f);
  EXPECT_EQ(TapeOf(e), (Tape{"OnChangePage(true)", "OnBeforeLeave", "OnStartLeave", "OnBeforeShow", "OnStartShow"}));
  EXPECT_TRUE(pages::ViewController::runtimePool()->recycleQueue().empty());
  world.Step(2);
  EXPECT_NE(Get("fixture/Animator"), e);
}

TEST_F(ElementTest, ASecondRequestCancelsTheRunnersButNotTheRunningTweens) {
  ViewElement* e = Shown("fixture/ActiveSwitch");
  e->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.5f);  // a leave waiting for its delay
  engine::Transform& other = world.Holder("Other");
  const ViewElementTransform target = At({100.0f, 0.0f, 0.0f});
  e->ChangePage(true, &other, &target, 0, 0.4f);
  world.Step(6);
  const ViewElementTransform byPath = ByPath();
  e->ChangePage(true, &other, &byPath);  // same parent by path: nothing to do
  world.Step(60);
  EXPECT_TRUE(e->IsShowed());  // the delayed leave never ran
  EXPECT_EQ(TapeOf(e), (Tape{"OnChangePage(false)", "OnChangePage(true)", "OnChangePage(true)"}));
  EXPECT_EQ(e->rectTransform()->anchoredPosition3D.x, 100.0f);  // the tween went on
}

TEST_F(ElementTest, SkippingTheOutAnimationOrTheTransitionFinishesTheLeaveAtOnce) {
  ViewElement* skipping = Shown("fixture/Animator");
  skipping->isSkipOutAnimation = true;
  skipping->ChangePage(false, nullptr, nullptr);
  EXPECT_FALSE(skipping->IsShowed());
  EXPECT_EQ(TapeOf(skipping).back(), "OnStartLeave");
  ViewElement* ignoring = Shown("fixture/AnimatorLongOut");
  ignoring->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, true);
  EXPECT_FALSE(ignoring->IsShowed());
  EXPECT_EQ(TapeOf(ignoring), (Tape{"OnChangePage(false)", "OnBeforeLeave", "OnStartLeave"}));
  EXPECT_EQ(pages::ViewController::runtimePool()->recycleQueue().size(), 2u);
}

TEST_F(ElementTest, CanvasGroupAlphaFadesInAndOutFromTheCurrentValue) {
  ViewElement* e = Get("fixture/CanvasGroupAlpha");
  ui::CanvasGroup* group = e->GetComponent<ui::CanvasGroup>();
  e->ChangePage(true, &world.Holder(), nullptr);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  world.Step(15);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_EQ(e->canvasGroupRoutine, nullptr);
  group->SetAlpha(0.6f);
  e->ChangePage(false, nullptr, nullptr);
  world.Step(1);
  EXPECT_LT(group->Alpha(), 0.6f);
  EXPECT_GT(group->Alpha(), 0.4f);
  world.Step(15);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(e->IsShowed());
}

TEST_F(ElementTest, CanvasGroupAlphaWithoutAGroupLogsTheError) {
  ViewElement* e = Shown("fixture/NoCanvasGroup");
  ExpectError("No Canvas Group Found on this Object");
  e->ChangePage(false, nullptr, nullptr);
  EXPECT_EQ(Errors("No Canvas Group Found on this Object"), 1u);
  world.Step(20);
  EXPECT_FALSE(e->IsShowed());
}

TEST_F(ElementTest, AnimatorTransitionsPlayTheirStatesAndSwitchTheLoopFlag) {
  ViewElement* direct = Shown("fixture/Animator");
  EXPECT_EQ(direct->animator()->CurrentState(), "In");
  EXPECT_TRUE(direct->hasLoopBool);
  EXPECT_TRUE(direct->animator()->GetBool("IsLoop"));
  direct->OnLeave(true);
  EXPECT_FALSE(direct->animator()->GetBool("IsLoop"));
  EXPECT_EQ(direct->animator()->CurrentState(), "Out");

  ViewElement* noOut = Shown("fixture/AnimatorNoOut");
  noOut->OnLeave(true);
  EXPECT_EQ(noOut->animator()->CurrentState(), "Disable");
  // The state behaviour named by the controller records the element once.
  EXPECT_EQ(pages::ViewStateBehaviour::viewElements().at(noOut->animator()->GetNode().GetInstanceID()).Get(), noOut);

  ViewElement* trigger = Shown("fixture/AnimatorTrigger");
  trigger->OnLeave(true);
  EXPECT_EQ(trigger->animator()->CurrentState(), "In");
  world.Step();
  EXPECT_EQ(trigger->animator()->CurrentState(), "Out");
}

TEST_F(ElementTest, ACustomLeaveFinishesOnceOnItsOwnLeaveDone) {
  ViewElement* e = Get("fixture/Custom");
  auto* scripted = e->GetComponent<testsupport::ScriptedTransition>();
  e->ChangePage(true, &world.Holder(), nullptr);
  EXPECT_EQ(scripted->shows, 1);
  e->OnLeave(false);
  EXPECT_EQ(scripted->leaves, 1);
  world.Step(30);
  EXPECT_TRUE(e->OnLeaveWorking);
  const pages::LeaveDone first = scripted->lastDone;
  first();
  world.Step();
  EXPECT_FALSE(e->OnLeaveWorking);
  first();  // stale: the leave it belongs to is over
  e->OnShow();
  e->OnLeave(false);
  first();
  world.Step(3);
  EXPECT_TRUE(e->OnLeaveWorking);
  scripted->lastDone();
  world.Step();
  EXPECT_FALSE(e->OnLeaveWorking);
  const Tape tape = TapeOf(e);
  EXPECT_EQ(std::count(tape.begin(), tape.end(), "OnStartLeave"), 2);
}

TEST_F(ElementTest, ACustomLeaveWithoutLeaveDoneFinishesAfterTwoSeconds) {
  ViewElement* e = Shown("fixture/Custom");
  e->OnLeave(false);
  world.StepSeconds(1.9);
  EXPECT_TRUE(e->OnLeaveWorking);
  world.StepSeconds(0.2);
  EXPECT_FALSE(e->OnLeaveWorking);
  EXPECT_EQ(TapeOf(e).back(), "OnStartLeave");
}

TEST_F(ElementTest, DurationsComeFromClipsFadesAndGroups) {
  struct Case {
    const char* templateName;
    float in;
    float out;
  };
  const Case cases[] = {
      {"fixture/Animator", 0.5f, 0.25f},
      {"fixture/AnimatorLongOut", 0.5f, 2.0f},
      {"fixture/CanvasGroupAlpha", 0.25f, 0.25f},
      {"fixture/ActiveSwitch", 0.0f, 0.0f},
      {"fixture/Group", 0.25f, 0.6f},  // the largest of the children, the inner group's included
  };
  for (const Case& c : cases) {
    ViewElement* e = Get(c.templateName);
    EXPECT_NEAR(e->GetInDuration(), c.in, 1e-5f) << c.templateName;
    EXPECT_NEAR(e->GetOutDuration(), c.out, 1e-5f) << c.templateName;
  }
  // Two clips containing "_Out": the first counts, with one error.
  ExpectError("More than one animation clip contains \"_Out\"");
  EXPECT_NEAR(Get("fixture/AnimatorTwoOut")->GetOutDuration(), 0.25f, 1e-5f);
  EXPECT_EQ(Errors("More than one animation clip contains \"_Out\""), 1u);
}

TEST_F(ElementTest, AManualOnlyGroupShownByARequestStaysHiddenUntilAManualShow) {
  ViewElement* e = pages::ViewElementRequestedPool::GetPool(PageWorld::TemplateElement("fixture/ManualGroup")).Request(&world.Holder());
  world.Step();
  EXPECT_FALSE(e->GetNode().ActiveSelf());
  EXPECT_EQ(TapeOf(e), (Tape{"OnChangePage(true)", "OnBeforeShow", "OnStartShow"}));
  e->OnShow(true);
  EXPECT_TRUE(e->GetNode().ActiveSelf());
}

TEST_F(ElementTest, NestedGroupsShowTheirOwnChildrenAndDropDestroyedOnes) {
  ViewElement* outer = Shown("fixture/Group");
  auto* group = outer->GetComponent<pages::ViewElementGroup>();
  ASSERT_EQ(group->GetChildElement().size(), 2u);
  EXPECT_EQ(group->GetChildElement()[0]->GetNode().Name(), "ChildA");
  EXPECT_EQ(group->GetChildElement()[1]->GetNode().Name(), "Inner");
  outer->OnShow();
  EXPECT_EQ(RecordingLifeCycle::TapeOf("ChildA"), (Tape{"OnBeforeShow", "OnStartShow"}));
  EXPECT_EQ(RecordingLifeCycle::TapeOf("Inner"), (Tape{"OnBeforeShow", "OnStartShow"}));
  EXPECT_EQ(RecordingLifeCycle::TapeOf("ChildB"), (Tape{"OnBeforeShow", "OnStartShow"}));
  engine::Destroy(&group->GetChildElement()[0]->GetNode());
  world.Step();
  ASSERT_EQ(group->GetChildElement().size(), 1u);
  EXPECT_EQ(group->GetChildElement()[0]->GetNode().Name(), "Inner");
}

TEST_F(ElementTest, AFailingListenerIsLoggedAndTheNextOneStillRuns) {
  ViewElement* e = Get("fixture/Failing");
  ExpectError("listener failed in");
  e->ChangePage(true, &world.Holder(), nullptr);
  e->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, true);
  EXPECT_EQ(TapeOf(e), (Tape{"OnChangePage(true)", "OnBeforeShow", "OnStartShow", "OnChangePage(false)", "OnBeforeLeave",
                             "OnStartLeave"}));
  const std::string head(pages::PageSystemLog::pagesystemloghead);
  // The full text for the change and the show hooks, the message for the others.
  EXPECT_EQ(Errors(head + "runtime_error: listener failed in OnChangePage"), 2u);
  for (const char* full : {"OnBeforeShow", "OnStartShow"}) {
    EXPECT_EQ(Errors(head + "runtime_error: listener failed in " + full), 1u) << full;
  }
  for (const char* message : {"OnBeforeLeave", "OnStartLeave"}) {
    EXPECT_EQ(Errors(head + "listener failed in " + message), 1u) << message;
  }
}

TEST_F(ElementTest, OnBeforeRecoveryToPoolRunsOnceAtTheNextHandBack) {
  ViewElement* e = Shown("fixture/ActiveSwitch");
  int calls = 0;
  e->OnBeforeRecoveryToPool = [&] { ++calls; };
  e->ChangePage(false, nullptr, nullptr);
  EXPECT_EQ(calls, 1);
  e->ChangePage(true, &world.Holder(), nullptr);
  e->ChangePage(false, nullptr, nullptr);
  EXPECT_EQ(calls, 1);
}

TEST_F(ElementTest, GraphicsLeaveHitTestingAtShowAndAtTheEndOfALeave) {
  ViewElement* e = Shown("fixture/Row");
  auto* root = e->GetComponent<ui::Graphic>();
  auto* shade = e->GetTransform().Find("Shade")->GetComponent<ui::Graphic>();
  auto* button = e->GetTransform().Find("Button")->GetComponent<ui::Graphic>();
  EXPECT_TRUE(root->IsRegistered());
  EXPECT_FALSE(shade->IsRegistered());
  EXPECT_TRUE(button->IsRegistered());
  e->OnLeave(false, true);
  EXPECT_FALSE(root->IsRegistered());
  EXPECT_FALSE(shade->IsRegistered());
  EXPECT_FALSE(button->IsRegistered());
}

TEST_F(ElementTest, ApplyRectTransformCopiesOnlyTheFlaggedValues) {
  ViewElement* e = Get("fixture/ActiveSwitch");
  ViewElementTransform t;
  t.rectTransformData = {{2.0f, 2.0f, 1.0f}, {0.0f, 0.0f, 90.0f}, {5.0f, 6.0f, 7.0f}, {0.0f, 1.0f}, {10.0f, 20.0f},
                         {0.1f, 0.2f}, {0.8f, 0.9f}};
  engine::RectTransform& r = *e->rectTransform();
  e->ApplyRectTransform(t, pages::RectTransformFlag::AnchoredPosition);
  EXPECT_EQ(r.anchoredPosition3D, engine::Vec3(5.0f, 6.0f, 7.0f));
  EXPECT_EQ(r.sizeDelta, engine::Vec2(100.0f, 100.0f));
  EXPECT_EQ(r.pivot, engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(r.anchorMin, engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(r.LocalScale(), engine::Vec3(1.0f, 1.0f, 1.0f));
  e->ApplyRectTransform(t);
  EXPECT_EQ(r.sizeDelta, engine::Vec2(10.0f, 20.0f));
  EXPECT_EQ(r.anchorMin, engine::Vec2(0.1f, 0.2f));
  EXPECT_EQ(r.anchorMax, engine::Vec2(0.8f, 0.9f));
  EXPECT_EQ(r.pivot, engine::Vec2(0.0f, 1.0f));
  EXPECT_EQ(r.LocalScale(), engine::Vec3(2.0f, 2.0f, 1.0f));
  EXPECT_NEAR(r.LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(ElementTest, AShowWithoutParentIsAnErrorAndShowsNothing) {
  ViewElement* e = Get("fixture/ActiveSwitch");
  ExpectError(" does not set the parent for next viewpage.");
  e->ChangePage(true, nullptr, nullptr);
  EXPECT_EQ(Errors("fixture/ActiveSwitch does not set the parent for next viewpage."), 1u);
  EXPECT_FALSE(e->IsShowed());
  EXPECT_EQ(TapeOf(e), Tape{"OnChangePage(true)"});
}

TEST_F(ElementTest, AButtonInAShownElementIsTappedThroughTheRaycastUntilItLeaves) {
  testsupport::PageAddressing::Install(world.Driver());
  auto& pool = pages::ViewElementRequestedPool::GetPool(PageWorld::TemplateElement("fixture/Row"));
  ViewElement* row = pool.Request(&world.Holder());
  world.Controller().viewPages.at("Home")->viewPageItems[1].runtimeViewElement = row;
  int clicks = 0;
  row->GetTransform().Find("Button")->GetComponent<ui::Button>()->onClick.AddListener([&] { ++clicks; });
  world.Step();
  EXPECT_TRUE(world.Driver().Tap("page:Home/Row/Button"));
  EXPECT_EQ(clicks, 1);
  pool.Recovery(row);
  world.Step();
  EXPECT_FALSE(world.Driver().Tap("page:Home/Row/Button"));
  EXPECT_EQ(clicks, 1);
}

// A listener component's target for handlers bound by name.
class HookCounter : public engine::Cloneable<HookCounter, engine::Behaviour> {
 public:
  std::vector<std::string> calls;
  void OnShown() { calls.push_back("shown"); }
  void OnChange(bool show) { calls.push_back(show ? "change(true)" : "change(false)"); }
};

TEST_F(ElementTest, PersistentListenersOfATemplateSurviveInstantiation) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  if (registry.Find<HookCounter>() == nullptr) {
    registry.Add<HookCounter>("PageTest.HookCounter").Handler("OnShown", &HookCounter::OnShown).Handler("OnChange", &HookCounter::OnChange);
  }
  engine::Template::Define(
      "test/Listened",
      [](engine::Node& root) {
        root.AddComponent<ViewElement>()->transition = ViewElement::TransitionType::ActiveSwitch;
        auto* counter = root.AddComponent<HookCounter>();
        auto* listener = engine::Node::CreateUI("Listener", &root.GetTransform())->AddComponent<pages::ViewElementLifeCycle>();
        listener->OnBeforeShowHandler.AddPersistentListener(counter, "OnShown");
        listener->OnChangePageHandler.AddPersistentListener(counter, "OnChange");
      },
      true);
  ViewElement* e = Get("test/Listened");
  e->ChangePage(true, &world.Holder(), nullptr);
  // The copy's listener registered with the copy's element and calls the copy's counter.
  EXPECT_EQ(e->GetComponent<HookCounter>()->calls, (Tape{"change(true)", "shown"}));
  EXPECT_TRUE(engine::Template::Find("test/Listened")->Root().GetComponent<HookCounter>()->calls.empty());
}

TEST_F(ElementTest, TheRootCanvasIs1334UnitsHighOnA2436PixelScreen) {
  world.Driver().SetScreen(1125, 2436);
  world.Step(2);
  EXPECT_NEAR(world.Controller().GetCanvas()->CanvasSize().y, 1334.0f, 0.5f);
}

}  // namespace
