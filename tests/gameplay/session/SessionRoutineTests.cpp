// The three routines of the team room: host, join by code and leave, with their overlay, callback and
// handle on every path.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/transport/EnetTransport.h"
#include "tests/support/RecordingPageLink.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::MurloNetworkManager;
using testsupport::SessionPeer;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

const std::vector<std::string> kOverlay{"ShowOverlay(Loading)", "LeaveOverlay(Loading)"};

TEST(SessionRoutines, ADoubleHostPressStartsOneRoutineAndHostingCanBeAskedAgainAfterIt) {
  SessionWorld world(SessionTransport::Memory, 1);
  SessionPeer& host = world.Host();
  host.Pages().holdFrames = 2;
  int completions = 0;
  host.Do([&] {
    host.Manager().StartRoom([&] { ++completions; });
    host.Manager().StartRoom([&] { ++completions; });
  });
  EXPECT_TRUE(host.Manager().HostRoutineRunning());
  ASSERT_TRUE(world.StepUntil([&] { return !host.Manager().HostRoutineRunning(); }));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(host.Pages().calls, kOverlay);
  host.Do([&] { host.Manager().StartRoom([&] { ++completions; }); });
  ASSERT_TRUE(world.StepUntil([&] { return !host.Manager().HostRoutineRunning(); }));
  EXPECT_EQ(completions, 2);
}

TEST(SessionRoutines, AJoinToAnUnknownNameEndsWithoutCallback) {
  SessionWorld world(SessionTransport::Memory, 2);
  SessionPeer& guest = world.Guest(1);
  bool called = false;
  guest.Do([&] { guest.Manager().ManualJoinRoom("nobody", [&] { called = true; }); });
  ASSERT_TRUE(world.StepUntil(
      [&] { return !guest.Manager().JoinRoutineRunning() && !guest.Manager().ExitRoutineRunning(); }, 400));
  EXPECT_FALSE(called);
  EXPECT_FALSE(guest.Client().Active());
  EXPECT_EQ(guest.Client().LastDisconnectReason(), net::DisconnectReason::ConnectFailed);
  // The failed connection runs the disconnect path too, which leaves the room: its overlay inside the join's.
  EXPECT_EQ(guest.Pages().calls, (std::vector<std::string>{"ShowOverlay(Loading)", "ShowOverlay(Loading)",
                                                           "LeaveOverlay(Loading)", "LeaveOverlay(Loading)"}));
}

// A UDP port that takes datagrams and never answers.
class SilentPort {
 public:
  SilentPort() : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
  }
  ~SilentPort() { close(fd_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  std::uint16_t Port() const { return port_; }

 private:
  int fd_;
  std::uint16_t port_ = 0;
};

TEST(SessionRoutines, AJoinWithNoAnswerStopsItsClientAfterFiveSeconds) {
  SilentPort silent;
  std::shared_ptr<net::EnetTransport> enet;
  SessionWorld world(SessionTransport::Enet, 2, [&](int peer, testsupport::SessionPeerOptions& o) {
    if (peer == 1) enet = std::dynamic_pointer_cast<net::EnetTransport>(o.nodes.transport);
  });
  enet->SetPort(silent.Port());
  SessionPeer& guest = world.Guest(1);
  bool called = false;
  guest.Do([&] { guest.Manager().ManualJoinRoom("127.0.0.1", [&] { called = true; }); });
  int frames = 0;
  while (guest.Manager().JoinRoutineRunning() && frames < 400) {
    EXPECT_TRUE(guest.Client().Connecting());
    world.Step();
    ++frames;
  }
  // 5 s of 1/60 s frames, give or take the frame that ends the routine.
  EXPECT_NEAR(frames, 300, 2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(guest.Client().Active());
  EXPECT_EQ(guest.Client().LastDisconnectReason(), net::DisconnectReason::LocalStop);
  EXPECT_EQ(guest.Pages().calls, kOverlay);
}

TEST(SessionRoutines, TheThreeWaysToLeave) {
  SessionWorld world(SessionTransport::Memory, 2);
  // Neither hosting nor joined: the overlay still shows and goes, and the callback comes.
  SessionPeer& guest = world.Guest(1);
  bool left = false;
  guest.Do([&] { guest.Manager().ExitRoom([&] { left = true; }); });
  ASSERT_TRUE(world.StepUntil([&] { return !guest.Manager().ExitRoutineRunning(); }));
  EXPECT_TRUE(left);
  EXPECT_EQ(guest.Pages().calls, kOverlay);

  ASSERT_TRUE(world.Form());
  // A guest stops its client.
  left = false;
  guest.Do([&] { guest.Manager().ExitRoom([&] { left = true; }); });
  ASSERT_TRUE(world.StepUntil([&] { return !guest.Manager().ExitRoutineRunning(); }));
  EXPECT_TRUE(left);
  EXPECT_FALSE(guest.Client().Active());
  EXPECT_TRUE(world.Host().Server().Active());
  // The host stops server and client.
  left = false;
  SessionPeer& host = world.Host();
  host.Do([&] { host.Manager().ExitRoom([&] { left = true; }); });
  ASSERT_TRUE(world.StepUntil([&] { return !host.Manager().ExitRoutineRunning(); }));
  EXPECT_TRUE(left);
  EXPECT_FALSE(host.Server().Active());
  EXPECT_FALSE(host.Client().Active());
  // A local stop ends the host's own client without another leave routine (one overlay pair each).
  EXPECT_EQ(std::count(host.Pages().calls.begin(), host.Pages().calls.end(), "ShowOverlay(Loading)"), 2);
}

TEST(SessionRoutines, AJoinWhileHostingAndAHostWhileJoinedAreRefusedWithoutTheOverlay) {
  SessionWorld world(SessionTransport::Memory, 2);
  ASSERT_TRUE(world.Form());
  SessionPeer& host = world.Host();
  const auto hostPages = host.Pages().calls;
  bool called = false;
  host.Do([&] { host.Manager().ManualJoinRoom("host", [&] { called = true; }); });
  EXPECT_FALSE(host.Manager().JoinRoutineRunning());
  SessionPeer& guest = world.Guest(1);
  const auto guestPages = guest.Pages().calls;
  guest.Do([&] { guest.Manager().StartRoom([&] { called = true; }); });
  EXPECT_FALSE(guest.Manager().HostRoutineRunning());
  world.Step(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(host.Pages().calls, hostPages);
  EXPECT_EQ(guest.Pages().calls, guestPages);
  EXPECT_EQ(world.CountLines("ManualJoinRoom refused: this device hosts a room"), 1u);
  EXPECT_EQ(world.CountLines("StartRoom refused: this device is in another room"), 1u);
  EXPECT_TRUE(guest.Client().Connected());
}

TEST(SessionRoutines, AFailingOverlayEndsTheRoutineAndClearsItsHandle) {
  SessionWorld world(SessionTransport::Memory, 1);
  world.ExpectError("overlay failed");
  SessionPeer& host = world.Host();
  host.Pages().throwOnShow = true;
  bool called = false;
  host.Do([&] {
    host.Manager().StartRoom([&] { called = true; });
    host.Manager().ExitRoom([&] { called = true; });
    host.Manager().ManualJoinRoom("host", [&] { called = true; });
  });
  world.Step(2);
  EXPECT_FALSE(host.Manager().HostRoutineRunning());
  EXPECT_FALSE(host.Manager().ExitRoutineRunning());
  EXPECT_FALSE(host.Manager().JoinRoutineRunning());
  EXPECT_FALSE(called);
  // The next request starts a routine again.
  host.Pages().throwOnShow = false;
  host.Do([&] { host.Manager().StartRoom([&] { called = true; }); });
  ASSERT_TRUE(world.StepUntil([&] { return !host.Manager().HostRoutineRunning(); }));
  EXPECT_TRUE(called);
}

TEST(SessionRoutines, TheMatchHostIsFlaggedUntilItStops) {
  SessionWorld world(SessionTransport::Memory, 1);
  SessionPeer& host = world.Host();
  host.Do([&] { host.Manager().StartMatchHost(); });
  EXPECT_TRUE(host.Do([] { return MurloNetworkManager::isAutoStartServer(); }));
  ASSERT_TRUE(world.StepUntil([&] { return host.Registry().GetPlayer(0) != nullptr; }));
  EXPECT_FALSE(host.Do([] { return MurloNetworkManager::IsInTeamMode(); }));
  // Over the in-memory transport there is no room code.
  EXPECT_EQ(host.Manager().GetRoomCode(), "");
  host.Do([&] { host.Manager().StopMatchHost(); });
  EXPECT_FALSE(host.Do([] { return MurloNetworkManager::isAutoStartServer(); }));
  EXPECT_FALSE(host.Server().Active());
  // A match end flashes no overlay: a local stop starts no leave routine.
  world.Step(3);
  EXPECT_TRUE(host.Pages().calls.empty());
  EXPECT_EQ(host.Manager().SeatConnection(0), -1);
}

}  // namespace
