// Overlay pages on fixed frames: records per key, replays, state swaps, refused and waiting leaves,
// shared unique elements, leaving every overlay, and taps under a fading overlay.
#include <algorithm>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/graphic/Image.h"
#include "tests/pages/PageTestBase.h"

namespace pagestest {
namespace {

using pages::PropertyOverrideType;
using testsupport::PageChangeWorld;

class OverlayPages : public PageTest {
 protected:
  pages::ViewPageItem& Titled(pages::View& view, const std::string& title) {
    pages::ViewPageItem& item = PageChangeWorld::Item(view, "pc/Row", title);
    PageChangeWorld::Override(item, "Title", "UI.Label", "m_Text", PropertyOverrideType::_string, title);
    return item;
  }
  std::size_t Count(const std::string& line) const { return std::count(tape->Lines().begin(), tape->Lines().end(), line); }
  // The elements' show and leave lines only.
  std::vector<std::string> Moves() const {
    std::vector<std::string> out;
    for (const std::string& l : tape->Lines()) {
      if (l.rfind("show:", 0) == 0 || l.rfind("leave:", 0) == 0) out.push_back(l);
    }
    return out;
  }
};

TEST_F(OverlayPages, ShowingALiveOverlayAgainIsRefusedOrReplayed) {
  Titled(world.Page("A"), "a");
  Titled(world.Overlay("Plain"), "plain");
  Titled(world.Overlay("Stated", "OS"), "stated");
  Titled(world.State("OS"), "os");
  Start();
  ASSERT_TRUE(Change("A"));
  for (const char* name : {"Plain", "Stated"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(C().ShowOverlayViewPage(name).Valid());
    ASSERT_TRUE(driver->WaitOverlay(name));
    ExpectError("is in already exsit, ignore the ShowOverlayViewPage call.");
    EXPECT_FALSE(C().ShowOverlayViewPage(name).Valid());
    tape->Clear();
    pages::ViewElement* element = ElementOf(name, 0);
    engine::Transform* parent = element->GetTransform().Parent();
    ASSERT_TRUE(C().ShowOverlayViewPage(name, true).Valid());
    ASSERT_TRUE(driver->WaitOverlay(name));
    EXPECT_EQ(ElementOf(name, 0), element);
    EXPECT_EQ(element->GetTransform().Parent(), parent);
    EXPECT_TRUE(Shown(element));
    // Without a state the show is replayed in place; with one the items are placed again.
    EXPECT_EQ(Count("show:" + std::string(name == std::string("Plain") ? "plain" : "stated")), name == std::string("Plain") ? 0u : 1u)
        << tape->Joined();
  }
}

TEST_F(OverlayPages, AnotherPageOfALiveStateSwapsThePageAndKeepsTheState) {
  Titled(world.Page("A"), "a");
  Titled(world.Overlay("O1", "OS"), "o1");
  Titled(world.Overlay("O2", "OS"), "o2");
  Titled(world.State("OS"), "os");
  Start();
  ASSERT_TRUE(Change("A"));
  tape->Clear();
  ASSERT_TRUE(C().ShowOverlayViewPage("O1").Valid());
  ASSERT_TRUE(driver->WaitOverlay("O1"));
  // A new record shows the state's items after the page's.
  EXPECT_EQ(Moves(), (std::vector<std::string>{"show:o1", "show:os"})) << tape->Joined();
  pages::ViewElement* stateElement = ElementOf("OS", 0);
  tape->Clear();
  ASSERT_TRUE(C().ShowOverlayViewPage("O2").Valid());
  ASSERT_TRUE(driver->WaitOverlay("O2"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, " not exsit in next page"));
  EXPECT_EQ(Moves(), (std::vector<std::string>{"leave:o1", "show:o2"})) << tape->Joined();
  std::string page;
  EXPECT_TRUE(C().IsOverPageStateLive("OS", page));
  EXPECT_EQ(page, "O2");
  EXPECT_EQ(C().GetCurrentOverpageNames(), std::vector<std::string>{"OS"});
  EXPECT_TRUE(Shown(stateElement));
  EXPECT_FALSE(C().IsOverPageLive("O1", false));
  EXPECT_TRUE(C().IsOverPageLive("O2", false));
}

TEST_F(OverlayPages, ALeaveDuringTheShowIsRefusedUnlessItWaitsForTheShow) {
  Titled(world.Page("A"), "a");
  PageChangeWorld::Item(world.Overlay("O"), "pc/Fade");
  Start();
  ASSERT_TRUE(Change("A"));
  ASSERT_TRUE(C().ShowOverlayViewPage("O").Valid());
  StepFrames(2);
  EXPECT_TRUE(C().IsOverPageLive("O", false));
  ExpectError("The Overlay page O is in Transition, ignore the LeaveOverlayViewPage call.");
  EXPECT_FALSE(C().LeaveOverlayViewPage("O").Valid());
  bool left = false;
  ASSERT_TRUE(C().LeaveOverlayViewPage("O", 0.4f, [&] { left = true; }, false, false, true).Valid());
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Leave Overlay Page wait for pervious page"));
  StepFrames(10);
  EXPECT_TRUE(C().IsOverPageLive("O", false));  // still showing
  StepFrames(14);
  EXPECT_FALSE(C().IsOverPageLive("O", false));  // leaving now
  EXPECT_TRUE(C().IsOverPageLive("O", true));
  ASSERT_TRUE(driver->WaitOverlay("O", false));
  EXPECT_TRUE(left);
  EXPECT_FALSE(C().HasOverlayPageLive());
}

TEST_F(OverlayPages, LeavingAnOverlayThatIsNotLiveIsLoggedAndStillCompletes) {
  Titled(world.Page("A"), "a");
  Titled(world.Overlay("O"), "o");
  Start();
  ASSERT_TRUE(Change("A"));
  ExpectError("No live overlay viewPage of name: O found, try to fix.");
  ExpectError("One or more ViewElement is null in the page trying to Leave, ignore the item.");
  bool done = false;
  ASSERT_TRUE(C().LeaveOverlayViewPage("O", 0.4f, [&] { done = true; }).Valid());
  EXPECT_TRUE(driver->WaitFor([&] { return done; }, "the repair leave completes"));
  EXPECT_FALSE(C().HasOverlayPageLive());
  ExpectError("No overlay viewPage match the name: Nope  found");
  EXPECT_FALSE(C().LeaveOverlayViewPage("Nope").Valid());
  EXPECT_FALSE(C().ShowOverlayViewPage("Nope").Valid());
}

TEST_F(OverlayPages, ASharedUniqueElementGoesBackWithItsPageItemsPlacementAndOverrides) {
  pages::ViewPage& a = world.Page("A");
  pages::ViewPageItem& home = PageChangeWorld::Item(a, "pc/Unique");
  home.defaultTransformDatas.rectTransformData.anchoredPosition = {10.0f, 0.0f, 0.0f};
  PageChangeWorld::Override(home, "Button", "UI.Image", "m_Color", PropertyOverrideType::_color, "FF0000FF");
  PageChangeWorld::Item(world.Page("B"), "pc/Fade");
  pages::ViewPage& o = world.Overlay("O");
  o.canvasSortOrder = 10;
  pages::ViewPageItem& visit = PageChangeWorld::Item(o, "pc/Unique");
  visit.defaultTransformDatas.rectTransformData.anchoredPosition = {200.0f, 0.0f, 0.0f};
  PageChangeWorld::Override(visit, "Button", "UI.Image", "m_Color", PropertyOverrideType::_color, "00FF00FF");
  Start();
  ASSERT_TRUE(Change("A"));
  pages::ViewElement* unique = ElementOf("A", 0);
  engine::Transform* pageParent = unique->GetTransform().Parent();
  auto colour = [&] { return unique->GetTransform().Find("Button")->GetComponent<ui::Image>()->Color(); };
  EXPECT_EQ(colour(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

  ASSERT_TRUE(C().ShowOverlayViewPage("O").Valid());
  ASSERT_TRUE(driver->WaitOverlay("O"));
  StepFrames(30);
  EXPECT_NE(unique->GetTransform().Parent(), pageParent);
  EXPECT_NEAR(unique->rectTransform()->anchoredPosition3D.x, 200.0f, 0.01f);
  EXPECT_EQ(colour(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));

  ASSERT_TRUE(C().LeaveOverlayViewPage("O").Valid());
  ASSERT_TRUE(driver->WaitOverlay("O", false));
  StepFrames(30);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Try to back to origin Transfrom parent : "));
  EXPECT_EQ(unique->GetTransform().Parent(), pageParent);
  EXPECT_NEAR(unique->rectTransform()->anchoredPosition3D.x, 10.0f, 0.01f);
  EXPECT_EQ(colour(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(Shown(unique));

  // During a full change it leaves instead.
  ASSERT_TRUE(C().ShowOverlayViewPage("O").Valid());
  ASSERT_TRUE(driver->WaitOverlay("O"));
  ASSERT_TRUE(C().ChangePage("B").Running());
  ASSERT_TRUE(C().LeaveOverlayViewPage("O").Valid());
  ASSERT_TRUE(driver->WaitPage("B"));
  ASSERT_TRUE(driver->WaitOverlay("O", false));
  StepFrames(5);
  EXPECT_FALSE(Shown(unique));
}

TEST_F(OverlayPages, LeavingEveryOverlayEmptiesTheTableEvenDuringAShowsWait) {
  Titled(world.Page("A"), "a");
  PageChangeWorld::Item(world.Overlay("O1"), "pc/Fade");
  Titled(world.Overlay("O2", "OS"), "o2");
  Titled(world.State("OS"), "os");
  PageChangeWorld::Item(world.Overlay("O3"), "pc/Fade");
  Start();
  ASSERT_TRUE(Change("A"));
  C().ShowOverlayViewPage("O1");
  C().ShowOverlayViewPage("O2");
  ASSERT_TRUE(driver->WaitOverlay("O1"));
  ASSERT_TRUE(driver->WaitOverlay("O2"));
  C().ShowOverlayViewPage("O3");
  StepFrames(2);  // O3 waits for its show time
  EXPECT_EQ(C().GetCurrentOverpageNames(), (std::vector<std::string>{"vp_O1", "OS", "vp_O3"}));
  tape->Clear();
  C().TryLeaveAllOverlayPage();
  EXPECT_EQ(std::count_if(tape->Lines().begin(), tape->Lines().end(),
                          [](const std::string& l) { return l.rfind("OnOverlayPageLeave", 0) == 0; }),
            3)
      << tape->Joined();
  StepFrames(60);
  EXPECT_FALSE(C().HasOverlayPageLive());
  for (const char* name : {"O1", "O2", "OS", "O3"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Shown(ElementOf(name, 0)));
  }
  EXPECT_TRUE(Shown(ElementOf("A", 0)));
}

TEST_F(OverlayPages, AFadingOverlayStillBlocksATapOnThePageBelow) {
  pages::ViewPage& a = world.Page("A");
  PageChangeWorld::Bind(PageChangeWorld::Item(a, "pc/Pair"), "Left", "tests.FixtureHandlers", "OnLeft");
  pages::ViewPage& o = world.Overlay("O");
  o.canvasSortOrder = 10;
  PageChangeWorld::Item(o, "pc/Fade").defaultTransformDatas.rectTransformData.sizeDelta = {750.0f, 1334.0f};
  Start();
  testsupport::UiDriver ui(Headless());
  ui.AddResolver("left:", [&](const std::string&, std::string&) -> engine::Node* {
    return &ElementOf("A", 0)->GetTransform().Find("Left")->GetNode();
  });
  ui.AddResolver("fade:", [&](const std::string&, std::string&) -> engine::Node* { return &ElementOf("O", 0)->GetNode(); });
  ASSERT_TRUE(Change("A"));
  ASSERT_TRUE(C().ShowOverlayViewPage("O").Valid());
  ASSERT_TRUE(driver->WaitOverlay("O"));
  ASSERT_TRUE(C().LeaveOverlayViewPage("O").Valid());
  StepFrames(2);
  EXPECT_LT(ui.Alpha("fade:"), 1.0f);
  ui.TapRaw("left:");
  EXPECT_TRUE(testsupport::FixtureHandlers::Calls().empty());
  ASSERT_TRUE(driver->WaitOverlay("O", false));
  StepFrames(3);
  ASSERT_TRUE(ui.Tap("left:"));
  EXPECT_EQ(testsupport::FixtureHandlers::Calls(), std::vector<std::string>{"OnLeft:Left"});
}

}  // namespace
}  // namespace pagestest
