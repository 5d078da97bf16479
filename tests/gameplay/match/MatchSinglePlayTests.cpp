// Whole single-play matches on one peer: the entry with its computer players and count-down, the play
// with its energy and clean-ups, the result's rank, stars and coins, and the way back to the lobby.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/GamePlayController.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/session/NetServer.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/links/IAnalyticsEvents.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/RecordingAnalyticsEvents.h"
#include "tests/support/RecordingPageLink.h"
#include "tests/support/SeamCallLog.h"
#include "utility/pool/PoolableObject.h"

namespace {

using gameplay::MainGamePlayData;
using testsupport::MatchWorld;
using testsupport::SeamCallLog;

struct SingleCase {
  const char* mode;
  const char* song;
  int cleanUps;
};

class MatchSinglePlay : public ::testing::TestWithParam<SingleCase> {
 protected:
  void SetUp() override { SeamCallLog::Instance().Clear(); }
};

testsupport::RecordingAnalyticsEvents& Analytics(testsupport::SessionPeer& peer) {
  return *static_cast<testsupport::RecordingAnalyticsEvents*>(
      static_cast<systems::IAnalyticsEvents*>(peer.App().GetRegisterInstance(typeid(systems::IAnalyticsEvents))));
}

TEST_P(MatchSinglePlay, EntryPlayResultAndEndFollowTheRules) {
  const SingleCase c = GetParam();
  MatchWorld w;
  testsupport::SessionPeer& host = w.Host();
  MainGamePlayData& rules = *host.Rules();
  const std::int64_t coinsBefore = host.Do([&] { return host.App().GetAssetLifeCycle<systems::CurrencySystem>()->Amount(systems::CurrencyType::Coin); });

  w.Step();
  w.Choose(c.mode, c.song);
  host.Do([&] { host.App().StartGame(); });
  // The entry: one computer player per frame, in seats 1 to 5.
  std::vector<long long> aiFrames;
  std::size_t aiSeen = 0;
  bool energyCheckDone = false;
  int pressesPosted = 0;
  ASSERT_TRUE(w.StepUntil(
      [&] {
        const auto ais = host.Registry().GetAIPlayers();
        if (ais.size() > aiSeen) {
          aiFrames.push_back(host.Engine().frameCount);
          aiSeen = ais.size();
        }
        if (w.Log(0).playStarted == 1 && !energyCheckDone) {
          // The first energy spawn comes in the first play frame: the timer has been drawn anew.
          energyCheckDone = true;
          EXPECT_GT(rules.generateEnergyTimer, 1.4f);
          EXPECT_LE(rules.generateEnergyTimer, 3.0f);
        }
        if (energyCheckDone && pressesPosted < 2 && host.Engine().frameCount % 30 == 0) {
          w.PostPress(0);
          ++pressesPosted;
        }
        return w.InResult(0);
      },
      3000));
  ASSERT_EQ(aiFrames.size(), 5u);
  for (std::size_t i = 1; i < aiFrames.size(); ++i) EXPECT_EQ(aiFrames[i], aiFrames[i - 1] + 1);
  ASSERT_EQ(w.Log(0).entries.size(), 1u);
  const gameplay::MatchEntry& entry = w.Log(0).entries[0];
  ASSERT_EQ(entry.seats.size(), 6u);
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(entry.seats[static_cast<std::size_t>(s)].index, s);
    EXPECT_EQ(entry.seats[static_cast<std::size_t>(s)].human, s == 0);
  }
  EXPECT_EQ(std::count_if(entry.seats.begin(), entry.seats.end(),
                          [&](const gameplay::MatchSeat& s) { return s.color == entry.seats[0].color; }),
            3);
  EXPECT_EQ(entry.modeId, c.mode);
  EXPECT_EQ(entry.songId, c.song);
  EXPECT_EQ(w.Log(0).countDown, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(host.Pages().Count("LeaveElement(Play/PlayMoveTip)"), 1u);
  // The play: each clean-up once.
  EXPECT_EQ(w.Log(0).playEnded, 1);
  EXPECT_EQ(rules.currentCleanUpIndex, c.cleanUps);
  EXPECT_EQ(static_cast<int>(w.Log(0).cleanUps.size()), c.cleanUps);
  for (int i = 0; i < c.cleanUps; ++i) EXPECT_EQ(w.Log(0).cleanUps[static_cast<std::size_t>(i)].index, i);

  ASSERT_TRUE(w.StepUntil([&] { return w.InLobby(0); }, 600));
  w.Step(150);
  w.CheckOutcomes();
  // The result.
  ASSERT_EQ(w.Log(0).outcomes.size(), 1u);
  const gameplay::MatchOutcome& o = w.Log(0).outcomes[0];
  EXPECT_FALSE(o.quit);
  EXPECT_EQ(o.coinsBefore, coinsBefore);
  int painted = 0;
  for (int cells : o.finalScores) painted += cells;
  EXPECT_GT(painted, 0) << "the players paint";
  EXPECT_EQ(o.counts.size(), c.cleanUps > 0 ? static_cast<std::size_t>(c.cleanUps + 1) : 0u);
  EXPECT_EQ(SeamCallLog::Instance().Count("ShowInterstitialAds()"), 1u);
  const auto& events = Analytics(host).events;
  const auto result = std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "LogEventSongResult"; });
  EXPECT_EQ(result, 1);
  for (const auto& e : events) {
    if (e.name != "LogEventSongResult") continue;
    for (const auto& p : e.parameters) {
      if (p.key == "Currency") {
        EXPECT_EQ(std::get<std::int32_t>(p.value), o.coinsAfter - o.coinsBefore);
      }
    }
  }
  // The end: the lobby, the arena items back in their pool, the computer players gone, the host stopped.
  EXPECT_TRUE(host.Registry().GetAIPlayers().empty());
  EXPECT_FALSE(host.Server().Active());
  EXPECT_FALSE(host.Do([] { return gameplay::MurloNetworkManager::isAutoStartServer(); }));
  for (auto* item : rules.TempFolder->GetNode().GetComponentsInChildren<utility::PoolableObject>()) {
    EXPECT_TRUE(!item->GetNode().ActiveInHierarchy() || item->IsIdleInPool()) << item->GetNode().Name();
  }
  EXPECT_EQ(host.Pages().Count("ShowOverlay(Loading)"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchSinglePlay,
                         ::testing::Values(SingleCase{MatchWorld::kCleanUpMode, MatchWorld::kCleanUpSong, 3},
                                           SingleCase{MatchWorld::kPlainMode, MatchWorld::kPlainSong, 0}),
                         [](const auto& tp) { return std::string(tp.param.cleanUps > 0 ? "CleanUps" : "NoCleanUps"); });

}  // namespace
