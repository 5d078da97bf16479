// The overlay seam served by the page framework, in the shipped "Game" scene and on its own; the
// shipped asset's "Loading" overlay and its requirement.
#include "content/GameScene.h"
#include "content/RegisterContent.h"
#include "content/load/ContentLoader.h"
#include "pages/controller/ViewController.h"
#include "pages/links/OverlayPagesLink.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/Transform.h"
#include "services/ads/AdFactory.h"
#include "tests/pages/PageTestBase.h"
#include "tests/support/ShippedContent.h"

namespace pagestest {
namespace {

class LoadingOverlay : public testsupport::HeadlessEngineTest {
 protected:
  pages::ViewController& StartGameScene() {
    content::RegisterContent(E());
    const content::ContentLoadResult loaded = content::ContentLoader::LoadFolder(content::ContentLoader::DefaultFolder());
    EXPECT_TRUE(loaded.errors.empty()) << (loaded.errors.empty() ? "" : loaded.errors.front());
    EXPECT_NE(engine::SceneManager::Load(content::kGameScene), nullptr);
    StepFrames(3);
    return *pages::ViewController::Instance();
  }
};

TEST_F(LoadingOverlay, AnAdvertisementRequestShowsAndThenLeavesLoading) {
  pages::ViewController& c = StartGameScene();
  testsupport::PageDriver driver(Headless(), c);
  services::AdFactory::Instance()->ShowInterstitialAds(nullptr, "test");
  ASSERT_TRUE(driver.WaitFor([&] { return c.IsOverPageLive("Loading", false); }, "Loading shown", 10));
  pages::ViewElement* loading = c.viewPages.at("Loading")->viewPageItems.at(0).runtimeViewElement.Get();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->GetTransform().Parent()->GetNode().Name(), "Page_Loading");
  ASSERT_TRUE(driver.WaitOverlay("Loading", false));
  StepFrames(20);
  EXPECT_FALSE(loading->GetNode().ActiveInHierarchy());
}

TEST_F(LoadingOverlay, AResultArrivingDuringTheShowStillTakesLoadingDown) {
  pages::ViewController& c = StartGameScene();
  testsupport::PageDriver driver(Headless(), c);
  services::AdFactory* ads = services::AdFactory::Instance();
  ads->OnBeforeAdShow.Raise();
  StepFrames(1);
  ads->OnAfterAdShow.Raise();  // the show of 0.15 s still runs
  EXPECT_TRUE(c.IsOverPageLive("Loading", true));
  ASSERT_TRUE(driver.WaitOverlay("Loading", false, 60));
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "[Page System]"));
}

TEST_F(LoadingOverlay, TheShippedAssetNeedsLoading) {
  content::RegisterContent(E());
  testsupport::ShippedContent shipped;
  EXPECT_TRUE(shipped.Load().errors.empty());
  shipped.Replace("pages.json", "\"name\": \"Loading\",\n        \"viewPageType\"", "\"name\": \"Waiting\",\n        \"viewPageType\"");
  const content::ContentLoadResult broken = shipped.Load();
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_NE(broken.errors[0].find("the game needs the page \"Loading\""), std::string::npos) << broken.errors[0];
}

TEST_F(LoadingOverlay, WithoutAControllerOrAPageTheLinkDoesNothing) {
  pages::OverlayPagesLink link;
  ExpectError("There is no ViewController on this engine for the overlay page Loading.");
  link.ShowOverlay("Loading");
  link.LeaveOverlay("Loading");
  EXPECT_EQ(ErrorCount("There is no ViewController"), 2u);
  pages::ViewController& c = StartGameScene();
  link.ShowOverlay("KeyChest");
  link.ShowOverlay("KeyChest");
  link.LeaveOverlay("KeyChest");
  std::size_t warnings = 0;
  for (const engine::LogEntry& e : Capture().Entries()) {
    if (e.level == engine::LogLevel::Warning && e.text.find("The page asset has no overlay page KeyChest.") != std::string::npos) ++warnings;
  }
  EXPECT_EQ(warnings, 1u);
  EXPECT_FALSE(c.HasOverlayPageLive());
}

}  // namespace
}  // namespace pagestest
