// Leaving a match early: a quit during the entry or the play stores nothing and undoes what the entry
// made; an exit of the program while the result waits for its close keeps rank and stars but no coins.
#include <gtest/gtest.h>

#include "framework/GamePlayController.h"
#include "gameplay/GameLeaveMessage.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/loop/Application.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/prefs/PrefsEntry.h"
#include "platform/prefs/PrefsStore.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "tests/support/MatchWorld.h"

namespace {

using testsupport::MatchWorld;
using testsupport::SessionPeer;

std::int64_t Stored(SessionPeer& peer, systems::CurrencyType type) {
  return peer.Do([&] { return peer.App().GetAssetLifeCycle<systems::CurrencySystem>()->Amount(type); });
}

// The song score of the match's song and mode.
const systems::SongScore* Score(SessionPeer& peer, const std::string& song, const std::string& mode) {
  return peer.App().GetAssetLifeCycle<systems::BackgroundMusicSystem>()->GetSongScore(song, mode);
}

bool NothingScored(SessionPeer& peer, const std::string& song, const std::string& mode) {
  const systems::SongScore* score = Score(peer, song, mode);
  return score == nullptr || (score->rank == -1 && score->star == 0);
}

std::vector<std::pair<std::string, prefs::PrefsValue>> CurrencyEntries(SessionPeer& peer) {
  std::vector<std::pair<std::string, prefs::PrefsValue>> out;
  for (const prefs::PrefsEntry& e : peer.Engine().Prefs().Entries()) {
    if (e.key.find("CurrencyStatus") != std::string::npos) out.emplace_back(e.key, e.value);
  }
  return out;
}

void Quit(SessionPeer& peer) {
  peer.Do([&] { peer.App().GetGamePlayController()->QuitGamePlay(); });
}

TEST(MatchQuit, AQuitDuringTheEntryUndoesItsComputerPlayersAndItsHost) {
  MatchWorld w;
  SessionPeer& host = w.Host();
  const std::int64_t coins = Stored(host, systems::CurrencyType::Coin);
  ASSERT_TRUE(w.StartSingle(MatchWorld::kCleanUpMode, MatchWorld::kCleanUpSong));
  ASSERT_TRUE(w.StepUntil([&] { return host.Registry().GetAIPlayers().size() == 2; }, 300));
  Quit(host);
  ASSERT_TRUE(w.FinishAll(300));
  EXPECT_EQ(w.Log(0).quits, 1);
  EXPECT_TRUE(w.Log(0).entries.empty());
  ASSERT_EQ(w.Log(0).outcomes.size(), 1u);
  EXPECT_TRUE(w.Log(0).outcomes[0].quit);
  EXPECT_TRUE(host.Registry().GetAIPlayers().empty());
  EXPECT_FALSE(host.Server().Active());
  EXPECT_FALSE(host.Do([] { return gameplay::MurloNetworkManager::isAutoStartServer(); }));
  EXPECT_EQ(Stored(host, systems::CurrencyType::Coin), coins);
  EXPECT_TRUE(NothingScored(host, MatchWorld::kCleanUpSong, MatchWorld::kCleanUpMode));
  // The next match starts from scratch.
  ASSERT_TRUE(w.PlaySingle(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  EXPECT_FALSE(w.Log(0).outcomes.back().quit);
}

TEST(MatchQuit, AHostsQuitDuringThePlayReachesTheGuestAndNeitherStores) {
  testsupport::MatchWorldOptions options;
  options.guests = 1;
  MatchWorld w(options);
  SessionPeer& host = w.Host();
  SessionPeer& guest = w.Peer(1);
  const std::int64_t hostCoins = Stored(host, systems::CurrencyType::Coin);
  const std::int64_t guestCoins = Stored(guest, systems::CurrencyType::Coin);
  ASSERT_TRUE(w.StartTeam(MatchWorld::kCleanUpMode, MatchWorld::kCleanUpSong));
  ASSERT_TRUE(w.StepUntil([&] { return w.Log(0).playStarted == 1 && w.Log(1).playStarted == 1; }, 1500));
  w.Step(120);
  host.Do([&] {
    host.App().GetGamePlayController()->QuitGamePlay();
    host.Server().SendToAll(gameplay::GameLeaveMessage{});
  });
  ASSERT_TRUE(w.FinishAll(300));
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(w.Log(p).quits, 1) << p;
    ASSERT_EQ(w.Log(p).outcomes.size(), 1u) << p;
    EXPECT_TRUE(w.Log(p).outcomes[0].quit) << p;
    EXPECT_TRUE(NothingScored(w.Peer(p), MatchWorld::kCleanUpSong, MatchWorld::kCleanUpMode)) << p;
  }
  EXPECT_EQ(Stored(host, systems::CurrencyType::Coin), hostCoins);
  EXPECT_EQ(Stored(guest, systems::CurrencyType::Coin), guestCoins);
  // The team room stays: its host was not the match's own.
  EXPECT_TRUE(host.Server().Active());
  EXPECT_TRUE(guest.Client().Connected());
}

TEST(MatchQuit, AnExitWhileTheResultWaitsKeepsRankAndStarsButStoresNoCoins) {
  MatchWorld w;
  SessionPeer& host = w.Host();
  host.Rules()->autoCloseResult = false;
  const std::int64_t coins = Stored(host, systems::CurrencyType::Coin);
  const std::int64_t keys = Stored(host, systems::CurrencyType::Key);
  ASSERT_TRUE(w.StartSingle(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  ASSERT_TRUE(w.StepUntil(
      [&] {
        if (host.Rules()->ResultStep() == 7) w.PostPress(0);
        return host.Rules()->ResultStep() == 11;
      },
      4000));
  const gameplay::MatchOutcome seen = host.Rules()->outcome;
  host.Do([] { engine::Application::Quit(); });
  w.Step();
  const systems::SongScore* score = Score(host, MatchWorld::kPlainSong, MatchWorld::kPlainMode);
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->rank, seen.rank);
  EXPECT_EQ(score->star, seen.stars);
  EXPECT_EQ(Stored(host, systems::CurrencyType::Coin), coins);
  EXPECT_EQ(Stored(host, systems::CurrencyType::Key), keys);
  // The orderly exit commits what is stored and adds no coins or keys.
  const auto currencies = CurrencyEntries(host);
  host.Do([&] { host.Engine().Shutdown(); });
  EXPECT_FALSE(host.Engine().Prefs().HasPendingChanges());
  EXPECT_EQ(CurrencyEntries(host), currencies);
}

}  // namespace
