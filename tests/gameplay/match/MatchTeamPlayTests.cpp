// Host and guest matches in one process: every peer ends with the host's scores and grid, runs each
// clean-up once and stores its own reward, over a plain, a slow and a faulty link; a host lost in the
// match, a guest that never loads and a third engine that knocks during the match.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/NetFaultInjectingTransport.h"

namespace {

using testsupport::MatchWorld;
using testsupport::SessionPeer;
using testsupport::SessionTransport;

enum class Link { Memory, Latency3, Faulty };

struct TeamCase {
  Link link;
  const char* mode;
  const char* song;
  int cleanUps;
};

testsupport::MatchWorldOptions OptionsFor(Link link, int guests) {
  testsupport::MatchWorldOptions options;
  options.guests = guests;
  options.transport = link == Link::Latency3 ? SessionTransport::MemoryLatency3 : SessionTransport::Memory;
  if (link == Link::Faulty) {
    options.wrapTransport = [](int peer, std::shared_ptr<net::Transport> inner) -> std::shared_ptr<net::Transport> {
      auto faulty = std::make_shared<testsupport::FaultInjectingTransport>(inner, 100 + static_cast<std::uint64_t>(peer));
      for (auto& f : faulty->faults) f = testsupport::NetFaultModel{0.2, 0.05, 0.05, 0.1, 0.0};
      return faulty;
    };
  }
  return options;
}

std::int64_t Stored(SessionPeer& peer, systems::CurrencyType type) {
  return peer.Do([&] { return peer.App().GetAssetLifeCycle<systems::CurrencySystem>()->Amount(type); });
}

class MatchTeamPlay : public ::testing::TestWithParam<TeamCase> {};

TEST_P(MatchTeamPlay, EveryPeerEndsWithTheHostsScoresAndStoresItsOwnReward) {
  const TeamCase c = GetParam();
  MatchWorld w(OptionsFor(c.link, 1));
  ASSERT_TRUE(w.World().Form());
  const std::int64_t before[2] = {Stored(w.Host(), systems::CurrencyType::Coin), Stored(w.Peer(1), systems::CurrencyType::Coin)};
  ASSERT_TRUE(w.PlayTeam(c.mode, c.song, 5000));
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(w.Peer(p).Name());
    ASSERT_EQ(w.Log(p).outcomes.size(), 1u);
    const gameplay::MatchOutcome& o = w.Log(p).outcomes[0];
    EXPECT_FALSE(o.quit);
    EXPECT_EQ(w.Peer(p).Rules()->currentCleanUpIndex, c.cleanUps);
    EXPECT_EQ(w.Log(p).countDown, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Stored(w.Peer(p), systems::CurrencyType::Coin) - before[p], o.coinsAfter - o.coinsBefore);
    EXPECT_GT(o.coinsAfter, o.coinsBefore);
  }
  // The guest's play ends in the step in which the host's end arrives.
  EXPECT_GE(w.Log(1).clientPlayClearedFrame, 0);
  EXPECT_EQ(w.Log(1).playEndFrame, w.Log(1).clientPlayClearedFrame);
  // Four computer players fill the seats the two people leave.
  ASSERT_EQ(w.Log(1).entries.size(), 1u);
  EXPECT_EQ(w.Log(1).entries[0].seats.size(), 6u);
  // The team room outlives the match.
  EXPECT_TRUE(w.Host().Server().Active());
  EXPECT_TRUE(w.Peer(1).Client().Connected());
}

INSTANTIATE_TEST_SUITE_P(
    Links, MatchTeamPlay,
    ::testing::Values(TeamCase{Link::Memory, MatchWorld::kCleanUpMode, MatchWorld::kCleanUpSong, 3},
                      TeamCase{Link::Memory, MatchWorld::kPlainMode, MatchWorld::kPlainSong, 0},
                      TeamCase{Link::Latency3, MatchWorld::kCleanUpMode, MatchWorld::kCleanUpSong, 3},
                      TeamCase{Link::Faulty, MatchWorld::kCleanUpMode, MatchWorld::kCleanUpSong, 3},
                      TeamCase{Link::Faulty, MatchWorld::kPlainMode, MatchWorld::kPlainSong, 0}),
    [](const auto& tp) {
      const char* link = tp.param.link == Link::Memory ? "Memory" : tp.param.link == Link::Latency3 ? "Latency3" : "Faulty";
      return std::string(link) + (tp.param.cleanUps > 0 ? "CleanUps" : "NoCleanUps");
    });

TEST(MatchTeamPlayLoss, AGuestWhoseHostIsLostInTheMatchReturnsToTheLobbyWithNothingStored) {
  MatchWorld w(OptionsFor(Link::Memory, 1));
  SessionPeer& guest = w.Peer(1);
  const std::int64_t coins = Stored(guest, systems::CurrencyType::Coin);
  ASSERT_TRUE(w.StartTeam(MatchWorld::kCleanUpMode, MatchWorld::kCleanUpSong));
  ASSERT_TRUE(w.StepUntil([&] { return w.Log(1).playStarted == 1; }, 1500));
  w.Step(60);
  w.Host().Do([&] { w.Host().Manager().StopHost(); });
  ASSERT_TRUE(w.StepUntil([&] { return w.InLobby(1); }, 600));
  w.Step(60);
  EXPECT_EQ(w.Log(1).quits, 1);
  EXPECT_EQ(Stored(guest, systems::CurrencyType::Coin), coins);
  const systems::SongScore* score = guest.App().GetAssetLifeCycle<systems::BackgroundMusicSystem>()->GetSongScore(
      MatchWorld::kCleanUpSong, MatchWorld::kCleanUpMode);
  EXPECT_TRUE(score == nullptr || (score->rank == -1 && score->star == 0));
  // The host's own match is quit by the lost session as well.
  ASSERT_TRUE(w.StepUntil([&] { return w.InLobby(0); }, 600));
  w.CheckOutcomes();
}

TEST(MatchTeamPlayLoss, AGuestThatNeverLoadsIsDisconnectedAfterTheLimitAndTheOthersPlayOn) {
  MatchWorld w(OptionsFor(Link::Memory, 2));
  ASSERT_TRUE(w.World().Form());
  SessionPeer& stuck = w.Peer(2);
  ASSERT_TRUE(w.StartTeam(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  // Its clocks stand still: its player never drops, so its loading flag never comes.
  stuck.frameTime = 1e-6;
  const int seat = stuck.Registry().GetLocalPlayer()->playerIndex.Get();
  ASSERT_TRUE(w.StepUntil([&] { return w.Log(0).playStarted == 1 && w.Log(1).playStarted == 1; }, 60 * 20));
  EXPECT_EQ(w.World().CountLines("The player in seat " + std::to_string(seat) + " did not finish loading in time"), 1u);
  EXPECT_EQ(w.Host().Registry().GetPlayer(seat), nullptr);
  stuck.frameTime = 1.0 / 60.0;
  ASSERT_TRUE(w.FinishAll(5000));
  EXPECT_FALSE(w.Log(0).outcomes.at(0).quit);
  EXPECT_FALSE(w.Log(1).outcomes.at(0).quit);
  EXPECT_TRUE(w.Log(2).entries.empty());
}

TEST(MatchTeamPlayLoss, AGuestWhoseMatchNeverStartsLeavesTheRoomAfterItsLimit) {
  MatchWorld w(OptionsFor(Link::Memory, 1));
  ASSERT_TRUE(w.World().Form());
  ASSERT_TRUE(w.StartTeam(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  // The host's clocks stand still in its entry: no count-down ever comes.
  w.Host().frameTime = 1e-6;
  w.World().ExpectError("The match did not start in time: leaving the room");
  ASSERT_TRUE(w.StepUntil([&] { return w.InLobby(1) && !w.Peer(1).Client().Active(); }, 60 * 30));
  EXPECT_EQ(w.World().CountLines("The match did not start in time: leaving the room"), 1u);
  EXPECT_EQ(w.Log(1).quits, 1);
  EXPECT_TRUE(w.Log(1).entries.empty());
  w.Host().frameTime = 1.0 / 60.0;
  ASSERT_TRUE(w.FinishAll(5000));
}

TEST(MatchTeamPlayLoss, AThirdEngineThatKnocksDuringTheMatchIsRefused) {
  MatchWorld w(OptionsFor(Link::Memory, 2));
  ASSERT_TRUE(w.World().HostRoom());
  ASSERT_TRUE(w.World().Join(1));
  ASSERT_TRUE(w.StartTeam(MatchWorld::kCleanUpMode, MatchWorld::kCleanUpSong));
  ASSERT_TRUE(w.StepUntil([&] { return w.Log(0).playStarted == 1; }, 1500));
  const int players = w.Host().Registry().Count();
  SessionPeer& late = w.Peer(2);
  late.Do([&] { late.Manager().ManualJoinRoom(w.World().HostAddress()); });
  w.Step(300);
  EXPECT_EQ(w.Host().Registry().Count(), players);
  EXPECT_EQ(late.Registry().GetLocalPlayer(), nullptr);
  EXPECT_FALSE(late.Client().Connected());
  ASSERT_TRUE(w.FinishAll(5000));
  EXPECT_FALSE(w.Log(1).outcomes.at(0).quit);
  EXPECT_TRUE(w.Log(2).entries.empty());
}

}  // namespace
