// Page changers: their time base, their queues, wait objects awaited by engine and executor routines,
// and the overlay changer's own rules.
#include "pages/changer/FullPageChanger.h"
#include "pages/changer/OverlayPageChanger.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/routine/Executor.h"
#include "platform/engine/scene/Node.h"
#include "tests/pages/PageTestBase.h"

namespace pagestest {
namespace {

using pages::ViewControllerBase;
using testsupport::PageChangeWorld;

class Host : public engine::Cloneable<Host, engine::Behaviour> {};

class PageChangers : public PageTest {
 protected:
  void SetUp() override {
    PageChangeWorld::Item(world.Page("A"), "pc/Fade");
    PageChangeWorld::Item(world.Page("B"), "pc/Fade");
    PageChangeWorld::Item(world.Overlay("O"), "pc/Fade");
    Start();
  }
};

TEST_F(PageChangers, TheChangerWaitsInRealTimeAndTheControllerInScaledTime) {
  engine::Time::SetTimeScale(0.0);
  bool done = false;
  ViewControllerBase::FullPageChanger()->SetPage("A").OnChanged([] {}).Show();
  EXPECT_TRUE(driver->WaitPage("A", 60));
  C().ChangePage("B", {}, {}, [&] { done = true; });
  StepFrames(120);
  EXPECT_FALSE(done);
}

TEST_F(PageChangers, ADefaultChangerGoesBackToItsQueueResetAndAReboundOneDoesNot) {
  std::shared_ptr<pages::FullPageChanger> first = ViewControllerBase::FullPageChanger();
  pages::FullPageChanger* raw = first.get();
  first->SetPage("A").SetIgnoreTimeScale(false).SetWaitPreviousPageFinish(true).Show();
  first.reset();
  ASSERT_TRUE(driver->WaitPage("A"));
  EXPECT_EQ(ViewControllerBase::fullPageChangerPool().size(), 1u);
  std::shared_ptr<pages::FullPageChanger> again = ViewControllerBase::FullPageChanger();
  EXPECT_EQ(again.get(), raw);
  EXPECT_TRUE(again->_targetPage.empty());
  EXPECT_TRUE(again->_ignoreTimeScale);
  EXPECT_FALSE(again->_waitPreviousPageFinish);

  bool called = false;
  std::weak_ptr<pages::FullPageChanger> watch = again;
  again->SetPage("B").OnComplete([&] { called = true; }).Show();
  again.reset();
  ASSERT_TRUE(driver->WaitPage("B"));
  StepFrames(2);
  EXPECT_TRUE(called);
  EXPECT_TRUE(ViewControllerBase::fullPageChangerPool().empty());
  EXPECT_TRUE(watch.expired());

  // A refused request never completes: the changer is released.
  std::shared_ptr<pages::FullPageChanger> refused = ViewControllerBase::FullPageChanger();
  std::weak_ptr<pages::FullPageChanger> refusedWatch = refused;
  EXPECT_FALSE(refused->SetPage("B").Show().Valid());
  refused.reset();
  EXPECT_TRUE(refusedWatch.expired());
}

engine::Routine AwaitOverlayShow(long long* resumedAt) {
  utility::WaitForStandardYieldInstruction wait = ViewControllerBase::OverlayPageChanger()->SetPage("O").Show(true);
  co_await wait;
  *resumedAt = engine::Time::FrameCount();
}

engine::Routine AwaitOverlayLeave(long long* resumedAt) {
  utility::WaitForStandardYieldInstruction wait =
      ViewControllerBase::OverlayPageChanger()->SetPage("O").SetWaitPreviousPageFinish(true).Leave(true);
  co_await wait;
  *resumedAt = engine::Time::FrameCount();
}

TEST_F(PageChangers, EngineAndExecutorRoutinesResumeTheFrameAfterTheOverlayShowEnds) {
  long long shownAt = -1;
  long long showEnded = -1;
  Host* host = engine::Node::Create("Host")->AddComponent<Host>();
  host->StartRoutine(AwaitOverlayShow(&shownAt));
  ASSERT_TRUE(driver->WaitFor([&] { return C().IsOverPageLive("O", false) && !C().IsOverlayTransition(); }, "shown"));
  showEnded = engine::Time::FrameCount();
  StepFrames(2);
  EXPECT_GE(shownAt, showEnded - 1);
  EXPECT_LE(shownAt, showEnded + 1);

  long long leftAt = -1;
  auto executor = std::make_shared<engine::Executor>();
  executor->Add(AwaitOverlayLeave(&leftAt));
  ASSERT_TRUE(driver->WaitFor([&] {
    executor->Resume(1.0 / 60.0);
    return leftAt >= 0;
  }, "the executor's wait ends"));
  EXPECT_FALSE(C().HasOverlayPageLive());
}

TEST_F(PageChangers, TheOverlayChangersWaitOptionOnlyConcernsLeavesAndOnChangedThrows) {
  ViewControllerBase::OverlayPageChanger()->SetPage("O").SetWaitPreviousPageFinish(true).Show();
  StepFrames(2);
  ExpectError("is in Transition, ignore the LeaveOverlayViewPage call.");
  EXPECT_FALSE(ViewControllerBase::OverlayPageChanger()->SetPage("O").Leave().Valid());
  EXPECT_TRUE(ViewControllerBase::OverlayPageChanger()->SetPage("O").SetWaitPreviousPageFinish(true).Leave().Valid());
  EXPECT_TRUE(driver->WaitOverlay("O", false));
  EXPECT_THROW(ViewControllerBase::OverlayPageChanger()->OnChanged([] {}), engine::Error);
  try {
    ViewControllerBase::OverlayPageChanger()->OnChanged([] {});
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "Overpage doesn't have callback of OnChanged.");
  }
  EXPECT_FLOAT_EQ(ViewControllerBase::OverlayPageChanger()->SetTweenTime(1.0f).Reset()._tweenTime, 0.4f);
}

}  // namespace
}  // namespace pagestest
