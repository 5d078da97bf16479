// The game's message handlers on every peer: hand-overs to the ground and the match, the match
// messages only while a match runs or is asked for, an unknown song, and a host lost mid-match.
#include <gtest/gtest.h>

#include "framework/ApplicationController.h"
#include "gameplay/CleanUpMessage.h"
#include "gameplay/GameCompleteMessage.h"
#include "gameplay/GameLeaveMessage.h"
#include "gameplay/GameStartMessage.h"
#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/ScoreMessage.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "tests/support/ScriptedGamePlayData.h"
#include "tests/support/SessionWorld.h"

namespace {

using framework::ApplicationController;
using gameplay::MurloNetworkManager;
using systems::ColorType;
using testsupport::SessionPeer;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

template <class T>
void Broadcast(SessionWorld& world, const T& message) {
  world.Host().Do([&] { world.Host().Server().SendToAll(message); });
  world.Step(3);
}

bool Gaming(SessionPeer& peer) {
  return peer.App().CurrentApplicationState() == ApplicationController::ApplicationState::Gaming;
}

TEST(MessageHandlers, PaintAndScoreReachTheGroundOnEveryPeerAfterTheirChecks) {
  SessionWorld world(SessionTransport::Memory, 3);
  ASSERT_TRUE(world.Form());
  for (int p = 0; p < 3; ++p) world.Peer(p).Do([&] { world.Peer(p).Ground().GenerateOrReset({20, 30}); });
  Broadcast(world, gameplay::HitGroundMessage{12, 7, 2, ColorType::Blue, systems::DyeLayer::Player});
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(world.Peer(p).Ground().Grid().Color(12, 7), static_cast<int>(ColorType::Blue)) << p;
    EXPECT_EQ(world.Peer(p).Ground().Grid().CellsOf(static_cast<int>(ColorType::Blue)), 1) << p;
  }
  Broadcast(world, gameplay::HitGroundMessage{1, 1, 0, static_cast<ColorType>(5), systems::DyeLayer::Player});
  Broadcast(world, gameplay::HitGroundMessage{1, 1, 0, ColorType::Blue, static_cast<systems::DyeLayer>(3)});
  for (int p = 0; p < 3; ++p) EXPECT_EQ(world.Peer(p).Ground().Grid().Color(1, 1), -1) << p;
  // One line per peer: the second refusal within the second is held back.
  EXPECT_EQ(world.CountLines("HitGroundMessage refused"), 3u);

  Broadcast(world, gameplay::ScoreMessage{10, 0, 5, 0, 1});
  for (int p = 0; p < 3; ++p) {
    gameplay::GroundScore& score = world.Peer(p).Ground().groundScore;
    EXPECT_EQ(score.GetPlayerScoresOrder()[0], (gameplay::GroundScore::ScoreWrapper{0, 10})) << p;
    EXPECT_EQ(score.GetColorScore(ColorType::Green), 5) << p;
    EXPECT_EQ(score.GetColorScore(ColorType::Purple), 1) << p;
  }
}

TEST(MessageHandlers, MatchMessagesCountOnlyWhileAMatchRunsOrIsAskedFor) {
  SessionWorld world(SessionTransport::Memory, 2);
  ASSERT_TRUE(world.Form());
  SessionPeer& guest = world.Guest(1);
  guest.Rules()->clientGamePlay = true;
  Broadcast(world, gameplay::CleanUpMessage{});
  Broadcast(world, gameplay::GameCompleteMessage{});
  EXPECT_FALSE(guest.Rules()->IsCleanUpRunning());
  EXPECT_TRUE(guest.Rules()->clientGamePlay);

  // In a match (held there: the stand-in steps would end it at once), the clean-up runs on the guest
  // only, and the game end clears the guest's loop flag.
  guest.App().currentApplicationState = ApplicationController::ApplicationState::Gaming;
  world.Host().App().currentApplicationState = ApplicationController::ApplicationState::Gaming;
  Broadcast(world, gameplay::CleanUpMessage{});
  Broadcast(world, gameplay::GameCompleteMessage{});
  EXPECT_TRUE(guest.Rules()->IsCleanUpRunning());
  EXPECT_FALSE(guest.Rules()->clientGamePlay);
  EXPECT_FALSE(world.Host().Rules()->IsCleanUpRunning());
}

TEST(MessageHandlers, AGameStartWithAnUnknownSongLeavesTheRoomAKnownOneStartsTheMatch) {
  SessionWorld world(SessionTransport::Memory, 3);
  ASSERT_TRUE(world.Form());
  world.ExpectError("GameStartMessage names a song this device does not have: NoSuchSong");
  world.Host().Do([&] { world.Host().Server().FindConnection(1)->Send(gameplay::GameStartMessage{"TwoTeams", "NoSuchSong"}); });
  SessionPeer& guest = world.Guest(1);
  ASSERT_TRUE(world.StepUntil([&] { return !guest.Client().Active() && !guest.Manager().ExitRoutineRunning(); }));
  EXPECT_FALSE(guest.App().isInGame);
  EXPECT_FALSE(Gaming(guest));
  EXPECT_EQ(guest.Do([] { return MurloNetworkManager::CurrentNetworkStatus(); }), MurloNetworkManager::NetworkStatus::Single);
  // The host does not leave its own room.
  EXPECT_TRUE(world.Host().Server().Active());
  ASSERT_TRUE(world.StepUntil([&] { return world.Host().Registry().Count() == 2; }));

  SessionPeer& other = world.Guest(2);
  world.Host().Do([&] {
    world.Host().Server().FindConnection(2)->Send(gameplay::GameStartMessage{"TwoTeams", "NeonStep_Pixelform"});
  });
  // (The lobby entry has picked a song already: the start is what tells.)
  ASSERT_TRUE(world.StepUntil([&] { return other.App().isInGame || Gaming(other); }, 10));
  ASSERT_TRUE(other.Rules()->currentSong.has_value());
  EXPECT_EQ(other.Rules()->currentSong->id, "NeonStep_Pixelform");
}

TEST(MessageHandlers, AGuestWhoseHostGoesMidMatchQuitsTheMatchAndLeaves) {
  SessionWorld world(SessionTransport::Memory, 2, [](int, testsupport::SessionPeerOptions& o) { o.scriptedRules = true; });
  ASSERT_TRUE(world.Form());
  SessionPeer& guest = world.Guest(1);
  guest.Do([&] { guest.App().StartGame(); });
  ASSERT_TRUE(world.StepUntil([&] { return Gaming(guest); }));
  // The host's leave message quits it; a second start plays again until the host goes.
  Broadcast(world, gameplay::GameLeaveMessage{});
  ASSERT_TRUE(world.StepUntil([&] { return !Gaming(guest); }));
  guest.Do([&] { guest.App().StartGame(); });
  ASSERT_TRUE(world.StepUntil([&] { return Gaming(guest); }));

  world.Host().Do([&] { world.Host().Manager().StopHost(); });
  ASSERT_TRUE(world.StepUntil([&] { return !Gaming(guest) && !guest.Client().Active() && !guest.Manager().ExitRoutineRunning(); }));
  EXPECT_EQ(guest.Client().LastDisconnectReason(), net::DisconnectReason::ClosedByServer);
  EXPECT_EQ(guest.App().CurrentApplicationState(), ApplicationController::ApplicationState::Lobby);
}

}  // namespace
