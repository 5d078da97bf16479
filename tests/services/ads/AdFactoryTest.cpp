// AdFactory: the request timings in real time with each provider, the hooks on the "Loading" overlay,
// the order of analytics, callback and results, and the provider installation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Reachability.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "services/ads/AdFactory.h"
#include "services/ads/EmptyImplAdManager.h"
#include "systems/links/AdLayerStartUp.h"
#include "tests/support/GameSystemsTest.h"
#include "tests/support/ScriptedAdManager.h"

namespace {

using services::AdFactory;
using services::AdType;
using services::RewardResult;
using ::testing::ElementsAre;
using testsupport::GameSystemsTest;

// Drives AdFactory through advertisement requests and records the analytics, overlay, callback and
// result calls with the frame each one happened on. StartWith starts the world with one of these
// providers: the application's own empty one, none, or a scripted one that either declines or
// stays silent. Request sends one advertisement, and StepUntilFrame moves time in fixed steps so
// that expected times can be given as frame numbers. The parameterized test compares whole call
// sequences, and the later tests cover overlaps, provider installation, banners, pausing and a
// reloaded application.
enum class Provider { Empty, None, ScriptedDeclined, ScriptedSilent };

// One request and how it must end. The provider and the network fix the conditions, and result is
// what both the callback and OnAdResult must carry.
struct Row {
  const char* name;
  AdType kind;
  bool reachable;
  Provider provider;
  long long frames;  // after the request
  RewardResult result;
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Both the recording hook and the expectations build their text here, so the two cannot drift
// apart. The kind appears as its number.
std::string ResultCall(AdType kind, RewardResult result, const std::string& placement) {
  return "OnAdResult(" + std::to_string(static_cast<int>(kind)) + "," + services::RewardResultName(result) + "," +
         placement + ")";
}

class AdFactoryTest : public GameSystemsTest {
 protected:
  // The world must not start by itself, because StartWith first has to choose the ad layer and the
  // network state.
  AdFactoryTest() { startInSetUp = false; }

  // Starts the world with the row's provider and network; the hooks always go to the recording overlay.
  void StartWith(Provider provider, bool reachable) {
    world.installAdLayer = provider == Provider::Empty;
    // Runs before the load, so the network state is already in place when the start-up code runs.
    world.beforeLoad = [reachable] { engine::Reachability::SetNetworkReachable(reachable); };
    world.Start();
    AdFactory* ads = AdFactory::Instance();
    // With the empty provider the application's ad layer connects the overlay hooks. Connecting
    // them here as well would record each overlay call twice.
    if (provider != Provider::Empty) {
      hooks_.emplace_back(ads->OnBeforeAdShow.Connect([this] { world.Overlays().ShowOverlay("Loading"); }));
      hooks_.emplace_back(ads->OnAfterAdShow.Connect([this] { world.Overlays().LeaveOverlay("Loading"); }));
    }
    if (provider == Provider::ScriptedDeclined || provider == Provider::ScriptedSilent) {
      auto scripted = std::make_shared<testsupport::ScriptedAdManager>();
      // The first number is the provider's delay in frames and the second its answer. The silent
      // script has no answer, so the factory has to end that request itself.
      scripted->rewarded = provider == Provider::ScriptedDeclined
                               ? testsupport::ScriptedAdManager::Script{3, RewardResult::Declined}
                               : testsupport::ScriptedAdManager::Script{1, std::nullopt};
      ads->Init(scripted);
    }
    hooks_.emplace_back(
        ads->OnAdAnalysic.Connect([this](const std::string& text) { Calls().Add("OnAdAnalysic(" + text + ")"); }));
    hooks_.emplace_back(ads->OnAdResult.Connect([this](AdType kind, RewardResult result, const std::string& placement) {
      Calls().Add(ResultCall(kind, result, placement));
    }));
    // Drops what the start-up recorded, so the log begins with the test's own request.
    Calls().Clear();
  }

  // Requests an advertisement; the callback is logged as "callback(<result>)".
  void Request(AdType kind, const std::string& placement) {
    auto callback = [this](RewardResult result) {
      Calls().Add(std::string("callback(") + services::RewardResultName(result) + ")");
    };
    // Rewarded requests also carry an analytics text, which is why OnAdAnalysic is expected for
    // them and not for interstitials.
    if (kind == AdType::Reward) {
      AdFactory::Instance()->ShowRewardedAds(callback, placement, "analytics_" + placement);
    } else {
      AdFactory::Instance()->ShowInterstitialAds(callback, placement);
    }
  }

  // Does nothing if the frame has been reached. A step of 0.125 seconds is exact in binary, so
  // many steps add up without rounding and a delay ends on a predictable frame.
  void StepUntilFrame(long long frame) {
    while (world.Frame() < frame) world.Step(0.125);
  }

  // Held as scoped connections because the handlers capture the fixture. As a member of the
  // derived class the list is destroyed before the world in the base.
  std::vector<engine::ScopedConnection> hooks_;
};

// At 0.125 seconds a frame, 16 frames are 2 seconds and 20 are 2.5. The scripted rows follow their
// delays: 8 + 3 gives 11 for the declined one and 8 + 1 gives 9 for the silent one, which ends as
// Faild.
const std::vector<Row> kRows = {
    {"rewarded, empty provider", AdType::Reward, true, Provider::Empty, 9, RewardResult::Success},
    {"interstitial, empty provider", AdType::Interstitial, true, Provider::Empty, 9, RewardResult::Success},
    {"rewarded, offline", AdType::Reward, false, Provider::Empty, 16, RewardResult::Faild},
    {"interstitial, offline", AdType::Interstitial, false, Provider::Empty, 20, RewardResult::Faild},
    {"rewarded, no provider", AdType::Reward, true, Provider::None, 16, RewardResult::Faild},
    {"rewarded, declined after 3 frames", AdType::Reward, true, Provider::ScriptedDeclined, 11, RewardResult::Declined},
    {"rewarded, never calls back", AdType::Reward, true, Provider::ScriptedSilent, 9, RewardResult::Faild},
};

// Pairs a row with a time scale.
class AdFactoryRowTest : public AdFactoryTest, public ::testing::WithParamInterface<std::tuple<Row, double>> {};

TEST_P(AdFactoryRowTest, TheRequestEndsAtItsFrameWithItsResult) {
  const Row& row = std::get<0>(GetParam());
  const double timeScale = std::get<1>(GetParam());
  StartWith(row.provider, row.reachable);
  // A scale of 0 stops game time. The frames expected stay the same, which shows that the waits
  // run in real time.
  world.Engine().timeScale = timeScale;
  const long long start = world.Frame();
  Request(row.kind, "home");
  const std::string callback = std::string("callback(") + services::RewardResultName(row.result) + ")";

  std::vector<std::string> opening;
  if (row.kind == AdType::Reward) opening.push_back("OnAdAnalysic(analytics_home)");
  opening.push_back("ShowOverlay(Loading)");
  // The analytics and the overlay must come in the very frame of the request, before any waiting.
  for (const std::string& call : opening) EXPECT_EQ(Calls().FrameOf(call), start) << row.name << ": " << call;

  // Stopping one frame short shows that the callback is not early; FrameOf gives -1 for a call not
  // yet recorded. Running 10 frames past the end catches repeated calls in the full comparison
  // below.
  StepUntilFrame(start + row.frames - 1);
  EXPECT_EQ(Calls().FrameOf(callback), -1) << row.name << ": too early";
  StepUntilFrame(start + row.frames + 10);
  EXPECT_EQ(Calls().FrameOf(callback), start + row.frames) << row.name;

  std::vector<std::string> expected = opening;
  if (row.provider == Provider::ScriptedDeclined || row.provider == Provider::ScriptedSilent) {
    // The scripted provider records its own call, so the log also shows that the factory reached
    // it.
    expected.push_back("ShowRewardedAds(home)");
  }
  expected.push_back(callback);
  // The order matters: the caller gets its result first, then the overlay goes, and the result
  // event comes last, all for the same request.
  expected.push_back("LeaveOverlay(Loading)");
  expected.push_back(ResultCall(row.kind, row.result, "home"));
  EXPECT_EQ(Calls().Calls(), expected) << row.name;
  EXPECT_EQ(Calls().FrameOf(ResultCall(row.kind, row.result, "home")), start + row.frames) << row.name;
  // The not-ready line belongs to requests that reach no provider, either because the network is
  // down or because none is installed.
  EXPECT_EQ(Logged(engine::LogLevel::Info, AdFactory::kNotReadyText), !row.reachable || row.provider == Provider::None)
      << row.name;
  // The empty provider's own warning appears just when the request got as far as that provider.
  EXPECT_EQ(Logged(engine::LogLevel::Warning, services::EmptyImplAdManager::kShowWarning),
            row.provider == Provider::Empty && row.reachable)
      << row.name;
}

// Seven rows at two time scales make 14 tests.
INSTANTIATE_TEST_SUITE_P(Rows, AdFactoryRowTest,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Values(1.0, 0.0)));

TEST_F(AdFactoryTest, TwoRequestsThreeFramesApartEndThreeFramesApart) {
  StartWith(Provider::Empty, true);
  const long long start = world.Frame();
  Request(AdType::Reward, "first");
  StepUntilFrame(start + 3);
  Request(AdType::Interstitial, "second");
  StepUntilFrame(start + 20);
  // Each request keeps its own 9 frames: the first ends at 9, the second at 3 + 9 = 12. The
  // overlay is shown and left once per request, even though the two overlap.
  EXPECT_EQ(Calls().FrameOf(ResultCall(AdType::Reward, RewardResult::Success, "first")), start + 9);
  EXPECT_EQ(Calls().FrameOf(ResultCall(AdType::Interstitial, RewardResult::Success, "second")), start + 12);
  EXPECT_EQ(Calls().Count("ShowOverlay(Loading)"), 2u);
  EXPECT_EQ(Calls().Count("LeaveOverlay(Loading)"), 2u);
}

TEST_F(AdFactoryTest, ASecondInitIsRefusedAndTheFirstProviderStays) {
  StartWith(Provider::Empty, true);
  ExpectError("AdFactory is Inited Return");
  ExpectError("AdFactory provider is null, Return");
  // Kept for comparison, since neither the second provider nor the null one may replace it. The
  // refused provider must not be initialised either.
  services::IAdManager* first = AdFactory::Instance()->adManager();
  auto scripted = std::make_shared<testsupport::ScriptedAdManager>();
  AdFactory::Instance()->Init(scripted);
  AdFactory::Instance()->Init(nullptr);
  EXPECT_EQ(AdFactory::Instance()->adManager(), first);
  EXPECT_EQ(scripted->initCalls, 0);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Init AdFactory with EmptyImplAdManager"));
}

TEST_F(AdFactoryTest, BannerCallsNeedAProvider) {
  StartWith(Provider::None, true);
  ExpectError("AdFactory is not Init");
  AdFactory* ads = AdFactory::Instance();
  EXPECT_FALSE(ads->CheckInit());
  EXPECT_FALSE(ads->ShowBannerAd("home"));
  EXPECT_EQ(ads->GetBannerHeight(), 0);
  EXPECT_FALSE(ads->HasBannerView());
  EXPECT_FALSE(ads->RemoveBannerView());
  // Five calls stand above but four lines are expected, so one of them answers without logging.
  // The two availability questions come after the count and are not part of it.
  EXPECT_EQ(LoggedCount(engine::LogLevel::Error, "AdFactory is not Init"), 4u);
  EXPECT_FALSE(ads->IsInterstitialAdsAvaliable("home"));
  EXPECT_FALSE(ads->IsRewardViedoAvaliabale("home", nullptr));

  auto scripted = std::make_shared<testsupport::ScriptedAdManager>();
  // The same facade takes a provider later on, and its answers then come from that provider, such
  // as the height of 50.
  ads->Init(scripted);
  EXPECT_EQ(scripted->initCalls, 1);
  EXPECT_TRUE(ads->ShowBannerAd("home"));
  EXPECT_EQ(ads->GetBannerHeight(), 50);
  EXPECT_TRUE(ads->IsInterstitialAdsAvaliable("home"));
}

TEST_F(AdFactoryTest, TheEmptyProviderAnswersFalseAndZero) {
  StartWith(Provider::Empty, true);
  AdFactory* ads = AdFactory::Instance();
  bool called = false;
  EXPECT_FALSE(ads->ShowBannerAd("home"));
  EXPECT_EQ(ads->GetBannerHeight(), 0);
  EXPECT_FALSE(ads->IsRewardViedoAvaliabale("home", [&](bool) { called = true; }));
  // The false comes back as the return value alone, so a caller must not wait for the callback
  // here.
  EXPECT_FALSE(called);
}

TEST_F(AdFactoryTest, TheFacadeIsOneNodeThatSurvivesSceneLoads) {
  StartWith(Provider::Empty, true);
  AdFactory* ads = AdFactory::Instance();
  EXPECT_EQ(ads->GetNode().Name(), "AdFactory");
  // Living in the persistent scene is what keeps the node when other scenes are loaded.
  EXPECT_EQ(ads->GetNode().GetScene(), &world.Engine().PersistentScene());
  EXPECT_EQ(AdFactory::Instance(), ads);
}

TEST_F(AdFactoryTest, PauseReachesTheProvider) {
  StartWith(Provider::None, true);
  auto scripted = std::make_shared<testsupport::ScriptedAdManager>();
  AdFactory::Instance()->Init(scripted);
  world.Platform().PostPause(true);
  // A posted pause is delivered by a step. Stepping between the two posts keeps them apart, so the
  // provider sees true and then false.
  world.Step();
  world.Platform().PostPause(false);
  world.Step();
  EXPECT_THAT(scripted->pauses, ElementsAre(true, false));
}

TEST_F(AdFactoryTest, TheEditorAvailabilityRoutineAnswersAfterItsDelay) {
  StartWith(Provider::Empty, true);
  AdFactory* ads = AdFactory::Instance();
  std::optional<bool> answer;
  const long long start = world.Frame();
  long long answeredAt = -1;
  ads->StartRoutine(ads->EditorIsRewardVideoAvaliabale([&](bool loaded) {
    answer = loaded;
    answeredAt = world.Frame();
  }));
  StepUntilFrame(start + 20);
  EXPECT_EQ(answer, std::optional<bool>(true));
  // 16 frames of 0.125 seconds are 2 seconds. The run goes on to frame 20, so a later answer would
  // be seen as a wrong frame and not as a missing one.
  EXPECT_EQ(answeredAt, start + 16);
}

TEST_F(AdFactoryTest, AThrowingCallbackStillLeavesTheOverlay) {
  StartWith(Provider::Empty, true);
  ExpectError("Exception in AdFactory callback");
  // The exception is logged by the factory and must not cut the sequence short: the overlay still
  // has to go and the result event still has to carry Success.
  AdFactory::Instance()->ShowRewardedAds([](RewardResult) { throw engine::Error("boom"); }, "home", "");
  world.StepFrames(10);
  EXPECT_EQ(Calls().Count("LeaveOverlay(Loading)"), 1u);
  EXPECT_EQ(Calls().Count(ResultCall(AdType::Reward, RewardResult::Success, "home")), 1u);
}

TEST_F(AdFactoryTest, AReloadedGameKeepsOneProviderAndOnePairOfHooks) {
  StartWith(Provider::Empty, true);
  // A second application object on the same engine, as a reloaded scene makes.
  framework::ResolveTargets targets;
  targets.Add<testsupport::RecordingOverlayPages, systems::IOverlayPages>();
  targets.Add<systems::AdLayerStartUp>(1);
  // Removes the first application at once, so it is gone before the second one starts. The ad
  // facade is a separate node and stays.
  engine::DestroyImmediate(&world.App().GetNode());
  engine::Node* node = engine::Node::Create("ApplicationController");
  node->SetActive(false);  // its creation, and so its start-up, waits for the activation
  auto* again = node->AddComponent<framework::ApplicationController>();
  // Has to be set while the node is inactive, because the start-up that uses the targets runs on
  // activation. The targets are local to the test and are held by pointer.
  again->resolveTargets = &targets;
  node->SetActive(true);
  ASSERT_TRUE(again->IsInit);
  Request(AdType::Interstitial, "home");
  world.StepFrames(10);
  // A second pair of hooks would make this 2 for a single request.
  EXPECT_EQ(Calls().Count("ShowOverlay(Loading)"), 1u);
  EXPECT_EQ(Calls().Count("LeaveOverlay(Loading)"), 1u);
  // The start-up ran twice but the provider was installed once, so the second run must notice the
  // one already there.
  EXPECT_EQ(LoggedCount(engine::LogLevel::Warning, "Init AdFactory with EmptyImplAdManager"), 1u);
}

}  // namespace
