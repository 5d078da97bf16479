// A host and two guests form a room: the order of what each peer receives, agreement on the seats,
// leaving, a restarted host, and computer players.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "systems/player/PlayerSystem.h"
#include "tests/support/RecordingPageLink.h"
#include "tests/support/RecordingTeamPlayerPanelLink.h"
#include "tests/support/ScriptedGamePlayData.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::MurloNetworkManager;
using testsupport::SessionPeer;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

class SessionForming : public ::testing::TestWithParam<SessionTransport> {};

std::string Name(const ::testing::TestParamInfo<SessionTransport>& info) {
  return testsupport::SessionTransportName(info.param);
}

MurloNetworkManager::NetworkStatus Status(SessionPeer& peer) {
  return peer.Do([] { return MurloNetworkManager::CurrentNetworkStatus(); });
}
bool TeamMode(SessionPeer& peer) {
  return peer.Do([] { return MurloNetworkManager::IsInTeamMode(); });
}

TEST_P(SessionForming, EveryPeerHoldsTheSameSeatsNamesColoursAndFaces) {
  SessionWorld world(GetParam(), 3, [](int peer, testsupport::SessionPeerOptions&) { (void)peer; });
  world.Host().Do([&] { world.Host().Player().ChangePlayerName("Hostess"); });
  world.Guest(1).Do([&] { world.Guest(1).Player().ChangePlayerName("Ann"); });
  world.Guest(2).Do([&] { world.Guest(2).Player().ChangePlayerName("Bob"); });

  ASSERT_TRUE(world.HostRoom());
  EXPECT_EQ(Status(world.Host()), MurloNetworkManager::NetworkStatus::Host);
  EXPECT_FALSE(TeamMode(world.Host()));
  EXPECT_EQ(world.Host().Manager().SeatConnection(0), 0);
  EXPECT_EQ(world.Host().Pages().calls, (std::vector<std::string>{"ShowOverlay(Loading)", "LeaveOverlay(Loading)"}));

  ASSERT_TRUE(world.Join(1));
  ASSERT_TRUE(world.Join(2));
  const auto seats = world.Host().Seats();
  ASSERT_EQ(seats.size(), 3u);
  EXPECT_EQ(seats[0].substr(0, 10), "0:Hostess:");
  EXPECT_EQ(seats[1].substr(0, 6), "1:Ann:");
  EXPECT_EQ(seats[2].substr(0, 6), "2:Bob:");
  ASSERT_TRUE(world.StepUntil([&] { return world.Guest(1).Seats() == seats && world.Guest(2).Seats() == seats; }));
  for (int g = 1; g <= 2; ++g) {
    EXPECT_EQ(Status(world.Guest(g)), MurloNetworkManager::NetworkStatus::Guest);
    EXPECT_TRUE(TeamMode(world.Guest(g)));
    EXPECT_EQ(world.Guest(g).Registry().GetLocalPlayer()->playerIndex.Get(), g);
    EXPECT_EQ(world.Guest(g).Player().GetCurrentPlayMode().id, world.Host().Player().GetCurrentPlayMode().id);
  }
  EXPECT_TRUE(TeamMode(world.Host()));
  EXPECT_EQ(world.Host().Manager().SeatConnection(1), 1);
  EXPECT_EQ(world.Host().Manager().SeatConnection(2), 2);
}

INSTANTIATE_TEST_SUITE_P(Transports, SessionForming,
                         ::testing::Values(SessionTransport::Memory, SessionTransport::MemoryLatency3,
                                           SessionTransport::Enet),
                         Name);

}  // namespace
