// The full-page change played on fixed frames: event order, refusals, timing types, unique and state
// elements, sorting, platform exclusion, real time and contained failures.
#include <algorithm>

#include "pages/controller/PageSystemUtilitys.h"
#include "pages/pool/ViewElementRuntimePool.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "tests/pages/PageTestBase.h"

namespace pagestest {
namespace {

using pages::PropertyOverrideType;
using pages::ViewPageTransitionTimingType;
using testsupport::PageChangeWorld;

class FullPageChange : public PageTest {
 protected:
  void Titled(pages::View& view, const std::string& title, int order = 0) {
    pages::ViewPageItem& item = PageChangeWorld::Item(view, "pc/Row", title, order);
    PageChangeWorld::Override(item, "Title", "UI.Label", "m_Text", PropertyOverrideType::_string, title);
  }
};

TEST_F(FullPageChange, AChangeRaisesItsEventsAndCallbacksInOrder) {
  Titled(world.State("S"), "s");
  Titled(world.State("T"), "t");
  Titled(world.Page("A", "S"), "a");
  Titled(world.Page("B", "T"), "b");
  Start();
  ASSERT_TRUE(Change("A"));
  tape->Clear();
  C().ChangePage("B", tape->Callback("OnStart"), tape->Callback("OnChanged"), tape->Callback("OnComplete"));
  ASSERT_TRUE(driver->WaitPage("B"));
  StepFrames(3);
  const std::vector<std::string> expected = {
      "OnViewPageChangeStart(A>B)", "OnStart", "leave:a", "leave:s", "show:b", "show:t",
      "OnViewPageChange(B<A)", "OnViewStateChange(T<S)", "changed:b", "changed:t", "OnChanged",
      "OnViewPageChangeEnd(B<A)", "OnComplete"};
  EXPECT_EQ(tape->Lines(), expected) << tape->Joined();
}

TEST_F(FullPageChange, RefusedRequestsCallNothingAndLeaveTheGuardClear) {
  Titled(world.Page("A"), "a");
  pages::ViewPage& b = world.Page("B");
  PageChangeWorld::Item(b, "pc/Fade");
  Titled(world.Page("C"), "c");
  Start();
  ASSERT_TRUE(Change("A"));
  tape->Clear();
  // The current page, also while another change runs.
  EXPECT_FALSE(C().ChangePage("A", tape->Callback("OnStart")).Valid());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "same as current ViewPage"));
  ASSERT_TRUE(C().ChangePage("B").Valid());
  EXPECT_TRUE(C().IsPageTransition());
  EXPECT_FALSE(C().ChangePage("A", tape->Callback("OnStart")).Valid());
  // A second request in the same frame without waiting.
  EXPECT_FALSE(C().ChangePage("C", tape->Callback("OnStart")).Valid());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Page is in Transition. You can set AutoWaitPreviousPageFinish"));
  ASSERT_TRUE(driver->WaitPage("B"));
  EXPECT_EQ(std::count(tape->Lines().begin(), tape->Lines().end(), "OnStart"), 0);

  // An unknown page: the error, and the guard is clear for the next change.
  ExpectError("No view page match Nope Found");
  EXPECT_FALSE(C().ChangePage("Nope", tape->Callback("OnStart")).Running());
  EXPECT_FALSE(C().IsPageTransition());
  ASSERT_TRUE(C().ChangePage("C").Running());
  EXPECT_TRUE(driver->WaitPage("C"));
}

TEST_F(FullPageChange, AWaitingRequestStartsAfterTheRunningOneWithItsOwnTimeChoice) {
  Titled(world.Page("A"), "a");
  PageChangeWorld::Item(world.Page("B"), "pc/Fade");
  Start();
  engine::Time::SetTimeScale(0.0);
  bool firstDone = false;
  bool secondStarted = false;
  bool secondDone = false;
  ASSERT_TRUE(C().ChangePage("A", {}, {}, [&] { firstDone = true; }).Valid());
  ASSERT_TRUE(C().ChangePage("B", [&] { secondStarted = true; EXPECT_TRUE(firstDone); }, {}, [&] { secondDone = true; }, true, true)
                  .Valid());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Page is in Transition but AutoWaitPreviousPageFinish Leaving page is ["));
  // With the game clock stopped, only the real-time waits of the second change run.
  EXPECT_TRUE(driver->WaitFor([&] { return secondDone; }, "the waiting change completes in real time", 120));
  EXPECT_TRUE(secondStarted);
  EXPECT_EQ(C().currentViewPage->name, "B");
  EXPECT_FALSE(C().IsPageTransition());
}

TEST_F(FullPageChange, TheTimingTypeDecidesTheWaitBeforeTheShow) {
  pages::ViewPage& a = world.Page("A");
  a.viewPageTransitionTimingType = ViewPageTransitionTimingType::AfterPervious;
  PageChangeWorld::Item(a, "pc/Fade");  // leaves in 0.3 s
  pages::ViewPage& b = world.Page("B");
  b.viewPageTransitionTimingType = ViewPageTransitionTimingType::AfterPervious;
  Titled(b, "b");
  pages::ViewPage& c = world.Page("C");
  c.viewPageTransitionTimingType = ViewPageTransitionTimingType::Custom;
  c.customPageTransitionWaitTime = 0.5f;
  Titled(c, "c");
  Start();
  // The first change compares against the empty page: it waits nothing.
  EXPECT_EQ(C().nextViewPageWaitTime, 0.0f);
  C().ChangePage("A");
  Step();
  EXPECT_TRUE(Shown(ElementOf("A", 0)));
  ASSERT_TRUE(driver->WaitPage("A"));
  EXPECT_FLOAT_EQ(C().nextViewPageWaitTime, 0.3f);

  struct Case {
    const char* page;
    int hiddenAt;  // frames after the request
    int shownBy;
  };
  for (const Case& k : {Case{"B", 15, 22}, Case{"C", 27, 34}}) {
    SCOPED_TRACE(k.page);
    C().ChangePage(k.page);
    StepFrames(k.hiddenAt);
    EXPECT_FALSE(Shown(ElementOf(k.page, 0)));
    StepFrames(k.shownBy - k.hiddenAt);
    EXPECT_TRUE(Shown(ElementOf(k.page, 0)));
    ASSERT_TRUE(driver->WaitPage(k.page));
  }
}

TEST_F(FullPageChange, AnOverlayTargetIsShownAsAnOverlayAndTheFullPageStays) {
  Titled(world.Page("A"), "a");
  PageChangeWorld::Item(world.Overlay("O"), "pc/Fade");
  Start();
  ASSERT_TRUE(Change("A"));
  EXPECT_FALSE(C().ChangePage("O").Running());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                     "To shown Page is an Overlay ViewPage use ShowOverlayViewPage() instead method \n current version"));
  EXPECT_FALSE(C().IsPageTransition());
  ASSERT_TRUE(driver->WaitOverlay("O"));
  EXPECT_EQ(C().currentViewPage->name, "A");
  EXPECT_TRUE(Shown(ElementOf("A", 0)));
  EXPECT_TRUE(Shown(ElementOf("O", 0)));
}

TEST_F(FullPageChange, UniqueElementsMoveAndOthersGetFreshInstances) {
  pages::ViewPage& a = world.Page("A", "S");
  PageChangeWorld::Item(a, "pc/Unique");
  Titled(a, "a");
  pages::ViewPage& b = world.Page("B", "S");
  PageChangeWorld::Item(b, "pc/Unique").defaultTransformDatas.rectTransformData.anchoredPosition = {50.0f, 0.0f, 0.0f};
  Titled(b, "b");
  PageChangeWorld::Item(world.State("S"), "pc/StatePanel");
  Start();
  ASSERT_TRUE(Change("A"));
  pages::ViewElement* unique = ElementOf("A", 0);
  pages::ViewElement* rowA = ElementOf("A", 1);
  pages::ViewElement* state = ElementOf("S", 0);
  tape->Clear();
  ASSERT_TRUE(Change("B"));
  StepFrames(60);
  EXPECT_EQ(ElementOf("B", 0), unique);
  EXPECT_NE(ElementOf("B", 1), rowA);
  EXPECT_EQ(ElementOf("S", 0), state);
  EXPECT_TRUE(Shown(unique));
  EXPECT_TRUE(Shown(state));
  EXPECT_NEAR(unique->rectTransform()->anchoredPosition3D.x, 50.0f, 0.01f);
  // Only the page's own row leaves.
  EXPECT_EQ(std::count_if(tape->Lines().begin(), tape->Lines().end(), [](const std::string& l) { return l.rfind("leave:", 0) == 0; }),
            1)
      << tape->Joined();
  EXPECT_EQ(std::count(tape->Lines().begin(), tape->Lines().end(), "leave:a"), 1) << tape->Joined();
}

TEST_F(FullPageChange, ItemsAreShownBySortingOrderAndDrawnWithTheHighestOnTop) {
  pages::ViewPage& a = world.Page("A");
  Titled(a, "two", 2);
  Titled(a, "zero", 0);
  Titled(a, "one", 1);
  Start();
  ASSERT_TRUE(Change("A"));
  std::vector<std::string> shows;
  for (const std::string& line : tape->Lines()) {
    if (line.rfind("show:", 0) == 0) shows.push_back(line);
  }
  EXPECT_EQ(shows, (std::vector<std::string>{"show:zero", "show:one", "show:two"}));
  engine::Transform* root = ElementOf("A", 0)->GetTransform().Parent();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetNode().Name(), pages::PageSystemUtilitys::kFullPageRootName);
  EXPECT_EQ(&ElementOf("A", 0)->GetTransform(), root->GetChild(root->ChildCount() - 1));
  EXPECT_EQ(&ElementOf("A", 1)->GetTransform(), root->GetChild(root->ChildCount() - 3));
}

TEST_F(FullPageChange, AnItemExcludedForThePlatformIsNeitherRequestedNorShown) {
  pages::ViewPage& a = world.Page("A");
  Titled(a, "kept");
  Titled(a, "android");
  a.viewPageItems.back().excludePlatform = pages::PlatformOption::Android;
  pages::PageSystemUtilitys::SetPlatformForTests(pages::PlatformOption::Android);
  Start();
  ASSERT_TRUE(Change("A"));
  EXPECT_TRUE(Shown(ElementOf("A", 0)));
  EXPECT_EQ(ElementOf("A", 1), nullptr);
  EXPECT_EQ(std::count(tape->Lines().begin(), tape->Lines().end(), "show:android"), 0);
}

// Kept as the rules say: a page without a state lets the state's elements leave but keeps the current
// state, so a later page of that state neither requests nor tracks its elements again.
TEST_F(FullPageChange, AStatelessPageBetweenTwoPagesOfAStateKeepsTheRulesAsWritten) {
  Titled(world.Page("A", "S"), "a");
  Titled(world.Page("C"), "c");
  Titled(world.Page("B", "S"), "b");
  PageChangeWorld::Item(world.State("S"), "pc/StatePanel");
  Start();
  ASSERT_TRUE(Change("A"));
  pages::ViewElement* state = ElementOf("S", 0);
  ASSERT_TRUE(Shown(state));
  ASSERT_TRUE(Change("C"));
  StepFrames(3);
  EXPECT_FALSE(Shown(state));
  EXPECT_EQ(C().currentViewState->name, "S");
  EXPECT_TRUE(C().currentLiveElementsInViewState.empty());
  ASSERT_TRUE(Change("B"));
  StepFrames(3);
  EXPECT_TRUE(C().currentLiveElementsInViewState.empty());
  EXPECT_EQ(C().currentViewState->name, "S");
}

TEST_F(FullPageChange, ARealTimeChangeCompletesWhileTheGameClockStands) {
  PageChangeWorld::Item(world.Page("A"), "pc/Fade");
  PageChangeWorld::Item(world.Page("B"), "pc/Fade");
  Start();
  engine::Time::SetTimeScale(0.0);
  bool realDone = false;
  C().ChangePage("A", {}, {}, [&] { realDone = true; }, false, true);
  EXPECT_TRUE(driver->WaitFor([&] { return realDone; }, "real-time change", 60));
  bool scaledDone = false;
  C().ChangePage("B", {}, {}, [&] { scaledDone = true; });
  StepFrames(120);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(C().IsPageTransition());
  engine::Time::SetTimeScale(1.0);
  EXPECT_TRUE(driver->WaitFor([&] { return scaledDone; }, "scaled change after the clock runs again", 60));
}

TEST_F(FullPageChange, AThrowingCallbackOrSubscriberIsLoggedAndTheChangeCompletes) {
  Titled(world.Page("A"), "a");
  Titled(world.Page("B"), "b");
  Start();
  ExpectError("callback failed");
  ExpectError("subscriber failed");
  engine::Connection failing = C().OnViewPageChange.Connect(
      [](pages::ViewControllerBase&, const pages::ViewPageEventArgs&) { throw engine::Error("subscriber failed"); });
  bool completed = false;
  C().ChangePage("A", [] { throw engine::Error("callback failed"); }, {}, [&] { completed = true; });
  ASSERT_TRUE(driver->WaitPage("A"));
  EXPECT_TRUE(completed);
  EXPECT_EQ(ErrorCount("callback failed"), 1u);
  EXPECT_EQ(ErrorCount("subscriber failed"), 1u);
  EXPECT_TRUE(C().ChangePage("B").Valid());
  EXPECT_TRUE(driver->WaitPage("B"));
  failing.Disconnect();
}

TEST_F(FullPageChange, AHundredChangesByTapsLeaveNodesAndPoolsAsAfterTheFirstRound) {
  const char* names[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    pages::ViewPage& page = world.Page(names[i]);
    Titled(page, names[i]);
    Titled(page, std::string(names[i]) + "2");
    PageChangeWorld::Bind(PageChangeWorld::Item(page, "pc/Pair"), "Left", "tests.FixtureHandlers", "OnNext");
  }
  Start();
  int next = 0;
  testsupport::FixtureHandlers::NextHook() = [&](ui::Button*) { C().ChangePage(names[++next % 3]); };
  testsupport::UiDriver ui(Headless());
  ui.AddResolver("left:", [&](const std::string&, std::string& error) -> engine::Node* {
    engine::Transform* left = ElementOf(C().currentViewPage->name, 2)->GetTransform().Find("Left");
    if (left == nullptr) error = "no Left button";
    return left != nullptr ? &left->GetNode() : nullptr;
  });
  ASSERT_TRUE(Change("A"));
  auto round = [&] {
    for (int i = 0; i < 3; ++i) {
      const std::string target = names[(next + 1) % 3];
      ASSERT_TRUE(ui.Tap("left:"));
      ASSERT_TRUE(driver->WaitPage(target));
    }
    StepFrames(10);  // the last leaves reach their pool
  };
  round();
  const std::size_t behaviours = E().BehaviourCount();
  pages::ViewElement* row = engine::Template::Find("pc/Row")->Root().GetComponent<pages::ViewElement>();
  const std::size_t idleRows = pages::ViewController::runtimePool()->IdleCount(row);
  for (int r = 1; r < 34 && !HasFailure(); ++r) round();
  EXPECT_EQ(E().BehaviourCount(), behaviours);
  EXPECT_EQ(pages::ViewController::runtimePool()->IdleCount(row), idleRows);
  EXPECT_EQ(next, 102);
}

}  // namespace
}  // namespace pagestest
