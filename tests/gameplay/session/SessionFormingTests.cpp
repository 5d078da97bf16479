// A host and two guests form a room: the order of what each peer receives, agreement on the seats,
// leaving, a restarted host, and computer players.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "framework/ApplicationController.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "systems/player/PlayerSystem.h"
#include "tests/support/RecordingPageLink.h"
#include "tests/support/RecordingSessionViews.h"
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

TEST_P(SessionForming, TheSecondGuestKnowsTheModeBeforeItsPlayerExists) {
  SessionWorld world(GetParam(), 3);
  ASSERT_TRUE(world.HostRoom());
  world.Host().Do([&] { world.Host().Player().SetPlayMode("CoOp"); });
  ASSERT_TRUE(world.Join(1));
  SessionPeer& second = world.Guest(2);
  bool modeFirst = false;
  second.ModeButton().onRefresh = [&] {
    if (second.ModeButton().refreshes != 1) return;
    modeFirst = second.Registry().GetLocalPlayer() == nullptr && second.Player().GetCurrentPlayMode().id == "CoOp";
  };
  second.Do([&] { second.Manager().ManualJoinRoom(world.HostAddress()); });
  ASSERT_TRUE(world.StepUntil(
      [&] { return second.Registry().GetLocalPlayer() != nullptr && world.Host().Registry().Count() == 3; }));
  EXPECT_TRUE(modeFirst);
  // Host start, then each join: the host's status event for every change.
  EXPECT_GE(world.Host().statusChanges, 4);
}

TEST_P(SessionForming, LeavingFreesTheSeatEverywhereAndARestartedHostSitsInSeatZero) {
  SessionWorld world(GetParam(), 3);
  ASSERT_TRUE(world.Form());
  SessionPeer& first = world.Guest(1);
  bool left = false;
  first.Do([&] { first.Manager().ExitRoom([&] { left = true; }); });
  ASSERT_TRUE(world.StepUntil([&] {
    return left && world.Host().Registry().GetPlayer(1) == nullptr && world.Guest(2).Registry().GetPlayer(1) == nullptr;
  }));
  EXPECT_EQ(world.Host().Manager().SeatConnection(1), -1);
  EXPECT_EQ(Status(first), MurloNetworkManager::NetworkStatus::Single);
  EXPECT_EQ(first.Registry().Count(), 0);
  EXPECT_FALSE(first.Manager().ExitRoutineRunning());

  // The host leaves: the guest's connection is closed by the server, its room left, its registry empty.
  world.Host().Do([&] { world.Host().Manager().ExitRoom(); });
  SessionPeer& second = world.Guest(2);
  ASSERT_TRUE(world.StepUntil([&] { return !second.Client().Active() && !second.Manager().ExitRoutineRunning(); }, 60));
  EXPECT_EQ(second.Client().LastDisconnectReason(), net::DisconnectReason::ClosedByServer);
  EXPECT_EQ(Status(second), MurloNetworkManager::NetworkStatus::Single);
  ASSERT_TRUE(world.StepUntil([&] { return second.Registry().Count() == 0; }));
  const auto& panel = second.Panel().calls;
  EXPECT_NE(std::find(panel.begin(), panel.end(), "RefreshView()"), panel.end());

  ASSERT_TRUE(world.HostRoom());
  EXPECT_EQ(world.Host().Manager().SeatConnection(0), 0);
  EXPECT_EQ(world.Host().Registry().GetPlayer(0)->playerIndex.Get(), 0);
  ASSERT_TRUE(world.Join(2));
  EXPECT_EQ(second.Registry().GetLocalPlayer()->playerIndex.Get(), 1);
}

TEST_P(SessionForming, ComputerPlayersTakeTheirSeatsFromLaterGuests) {
  SessionWorld world(GetParam(), 4);
  ASSERT_TRUE(world.HostRoom());
  ASSERT_TRUE(world.Join(1));
  ASSERT_TRUE(world.Join(2));
  gameplay::PlayerController* computer = world.Host().Do([&] { return world.Host().Manager().CreateAIPlayer(3); });
  ASSERT_NE(computer, nullptr);
  EXPECT_TRUE(computer->isAI);
  EXPECT_EQ(world.Host().Registry().GetAIPlayers().size(), 1u);
  EXPECT_EQ(world.Host().Manager().GetAllEmptySlot(), (std::vector<int>{4, 5}));
  EXPECT_EQ(world.Host().Manager().SeatConnection(3), -1);
  ASSERT_TRUE(world.StepUntil([&] { return world.Guest(1).Registry().GetPlayer(3) != nullptr; }));
  gameplay::PlayerController* copy = world.Guest(1).Registry().GetPlayer(3);
  EXPECT_FALSE(copy->isAI);
  EXPECT_TRUE(world.Guest(1).Registry().GetAIPlayers().empty());
  EXPECT_EQ(copy->DisplayName.Get(), computer->DisplayName.Get());

  ASSERT_TRUE(world.Join(3));
  EXPECT_EQ(world.Guest(3).Registry().GetLocalPlayer()->playerIndex.Get(), 4);
  EXPECT_EQ(world.Host().Registry().GetPlayer(3), computer);
}

TEST_P(SessionForming, AGuestJoiningWhileTheHostPlaysIsRefused) {
  SessionWorld world(GetParam(), 2, [](int peer, testsupport::SessionPeerOptions& o) { o.scriptedRules = peer == 0; });
  ASSERT_TRUE(world.HostRoom());
  world.Host().Do([&] { world.Host().App().StartGame(); });
  ASSERT_TRUE(world.StepUntil([&] {
    return world.Host().App().CurrentApplicationState() == framework::ApplicationController::ApplicationState::Gaming;
  }));
  const int statusBefore = world.Host().statusChanges;
  bool joined = false;
  SessionPeer& guest = world.Guest(1);
  guest.Do([&] { guest.Manager().ManualJoinRoom(world.HostAddress(), [&] { joined = true; }); });
  ASSERT_TRUE(world.StepUntil([&] { return !guest.Client().Active() && !guest.Manager().JoinRoutineRunning(); }));
  world.Step(5);
  EXPECT_EQ(world.CountLines("Match in progress: connection 1 refused"), 1u);
  EXPECT_EQ(world.Host().Registry().Count(), 1);
  EXPECT_EQ(world.Host().Manager().SeatConnection(1), -1);
  EXPECT_EQ(world.Host().statusChanges, statusBefore);
  EXPECT_EQ(world.Host().Server().ConnectionCount(), 1);
  EXPECT_EQ(guest.Registry().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, SessionForming,
                         ::testing::Values(SessionTransport::Memory, SessionTransport::MemoryLatency3,
                                           SessionTransport::Enet),
                         Name);

}  // namespace

namespace {

// Computer players in the last seats: a connection that finds no seat gets the error and is closed.
TEST(SessionSeats, AConnectionWithoutASeatIsClosed) {
  SessionWorld world(SessionTransport::Memory, 4);
  ASSERT_TRUE(world.HostRoom());
  ASSERT_TRUE(world.Join(1));
  ASSERT_TRUE(world.Join(2));
  world.Host().Do([&] {
    for (int seat : world.Host().Manager().GetAllEmptySlot()) world.Host().Manager().CreateAIPlayer(seat);
  });
  EXPECT_TRUE(world.Host().Manager().GetAllEmptySlot().empty());
  world.ExpectError("Joined player is more than max connection, this should not happen please check the setting");
  SessionPeer& late = world.Guest(3);
  late.Do([&] { late.Manager().ManualJoinRoom(world.HostAddress()); });
  ASSERT_TRUE(world.StepUntil([&] { return !late.Client().Active() && !late.Manager().JoinRoutineRunning(); }));
  EXPECT_EQ(late.Client().LastDisconnectReason(), net::DisconnectReason::ClosedByServer);
  ASSERT_TRUE(world.StepUntil([&] { return world.Host().Server().ConnectionCount() == 3; }));
  EXPECT_EQ(world.Host().Registry().Count(), 6);
  EXPECT_EQ(world.CountLines("Joined player is more than max connection"), 1u);
}

}  // namespace
