// A room through the development relay program (murlo-relay on 127.0.0.2, ENet): listing, joining by
// code, leaving, a guest lost behind a dead link, the host leaving, and the match's unlisted room.
#include <gtest/gtest.h>

#include <csignal>
#include <mutex>
#include <regex>
#include <thread>

#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/transport/EnetTransport.h"
#include "relay/VantorTransport.h"
#include "systems/player/PlayerSystem.h"
#include "tests/support/NetUdpFaultProxy.h"
#include "tests/support/RelayProcess.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::MurloNetworkManager;
using testsupport::SessionPeer;
using testsupport::SessionWorld;

constexpr const char* kDevices[] = {"127.0.0.3", "127.0.0.4", "127.0.0.6"};

struct RelayPorts {
  std::uint16_t relay = 0;
  std::uint16_t http = 0;
};

class SessionRelay : public ::testing::Test {
 protected:
  SessionRelay()
      : relay_(MURLO_RELAY_PROGRAM, {"--address", "127.0.0.2", "--port", "0", "--http-port", "0", "--punch-port", "0",
                                     "--offer", "none", "--log-packets", "--peer-timeout", "1000"}) {
    EXPECT_TRUE(relay_.Started());
    const auto banner = relay_.ReadUntil("relay on");
    std::smatch match;
    if (banner && std::regex_search(*banner, match, std::regex("port ([0-9]+), HTTP ([0-9]+)"))) {
      ports_.relay = static_cast<std::uint16_t>(std::stoi(match[1]));
      ports_.http = static_cast<std::uint16_t>(std::stoi(match[2]));
    }
    EXPECT_TRUE(relay_.ReadUntil("ready").has_value());
    // The packet log is long: it is read as it comes, or the relay would stall on a full pipe.
    reader_ = std::thread([this] {
      while (auto line = relay_.ReadLine()) {
        std::lock_guard lock(mutex_);
        log_.push_back(std::move(*line));
      }
    });
    // Guest 2 reaches the relay through a proxy that the test can cut.
    proxy_ = std::make_unique<testsupport::UdpFaultProxy>(ports_.relay, testsupport::NetFaultModel{}, 5,
                                                          [this] { return seconds_; }, "127.0.0.2");
    world_ = std::make_unique<SessionWorld>(testsupport::SessionTransport::Enet, 3,
                                            [this](int peer, testsupport::SessionPeerOptions& o) {
                                              o.nodes.transport = nullptr;
                                              o.nodes.configureRelay = [this, peer](relay::VantorTransport& t) {
                                                Configure(peer, t);
                                              };
                                            });
    world_->AlsoStep([this] {
      seconds_ += 1.0 / 60.0;
      proxy_->Pump();
    });
  }
  ~SessionRelay() override {
    world_.reset();
    relay_.Signal(SIGTERM);
    if (reader_.joinable()) reader_.join();
    relay_.Wait();
  }

  void Configure(int peer, relay::VantorTransport& t) {
    t.serverIP = peer == 2 ? "127.0.0.1" : "127.0.0.2";
    t.serverPort = peer == 2 ? proxy_->Port() : ports_.relay;
    t.endpointServerPort = ports_.http;
    t.localAddress = kDevices[peer];
    t.joinTimeout = 1e5;  // frames run faster than the sockets; the wall-clock caps guard the waits
    t.httpTimeout = 1e5;
    auto inner = std::dynamic_pointer_cast<net::EnetTransport>(t.clientToServerTransport);
    inner->clientBindAddress = kDevices[peer];
    if (peer == 2) inner->peerTimeoutMs = 1000;
  }

  SessionWorld& W() { return *world_; }
  relay::VantorTransport& Vtr(SessionPeer& peer) { return *peer.Manager().vantorTransport(); }
  bool AllAuthenticated() {
    for (int p = 0; p < W().PeerCount(); ++p) {
      if (!Vtr(W().Peer(p)).IsAuthenticated()) return false;
    }
    return true;
  }
  // The relay's next line naming `op` after the last one found, waited for with the frames.
  std::string NextLog(const std::string& op) {
    std::string found;
    W().StepUntil([&] {
      std::lock_guard lock(mutex_);
      for (; cursor_ < log_.size(); ++cursor_) {
        if (log_[cursor_].find(" " + op) != std::string::npos) {
          found = log_[cursor_++];
          return true;
        }
      }
      return false;
    });
    return found;
  }

  bool JoinByCode(SessionPeer& guest, const std::string& code) {
    bool called = false;
    guest.Do([&] { guest.Manager().ManualJoinRoom(code, [&] { called = true; }); });
    const bool ok = W().StepUntil([&] {
      return !guest.Manager().JoinRoutineRunning() && guest.Registry().GetLocalPlayer() != nullptr &&
             W().Host().Registry().Count() == guest.Registry().Count();
    });
    return ok && called;
  }

  testsupport::RelayProcess relay_;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<std::string> log_;
  std::size_t cursor_ = 0;
  RelayPorts ports_;
  double seconds_ = 0.0;
  std::unique_ptr<testsupport::UdpFaultProxy> proxy_;
  std::unique_ptr<SessionWorld> world_;
};

TEST_F(SessionRelay, ARoomThroughTheRelayFromListingToTheMatchHost) {
  SessionPeer& host = W().Host();
  host.Do([&] { host.Player().ChangePlayerName("Hostess"); });
  ASSERT_TRUE(W().StepUntil([&] { return AllAuthenticated(); }));

  // 1. A listed room with six places under the player's name; its code is the relay's.
  ASSERT_TRUE(W().HostRoom());
  ASSERT_TRUE(W().StepUntil([&] { return !host.Manager().GetRoomCode().empty(); }));
  const std::string created = NextLog("CreateRoom");
  EXPECT_NE(created.find("{maxPlayers 6, name \"Hostess's Room\", public true"), std::string::npos) << created;
  const std::string answer = NextLog("RoomCreated");
  EXPECT_NE(answer.find("\"" + host.Manager().GetRoomCode() + "\""), std::string::npos) << answer;
  const std::string code = host.Manager().GetRoomCode();

  // 2. A guest joins by code and calls back; the registries agree and the mode is the host's.
  SessionPeer& first = W().Guest(1);
  ASSERT_TRUE(JoinByCode(first, code));
  ASSERT_TRUE(W().StepUntil([&] { return first.Seats() == host.Seats(); }));
  EXPECT_EQ(first.Player().GetCurrentPlayMode().id, host.Player().GetCurrentPlayMode().id);

  // 3. A second guest; the first leaves the room.
  SessionPeer& second = W().Guest(2);
  ASSERT_TRUE(JoinByCode(second, code));
  first.Do([&] { first.Manager().ExitRoom(); });
  ASSERT_TRUE(W().StepUntil([&] {
    return !first.Manager().ExitRoutineRunning() && host.Registry().GetPlayer(1) == nullptr &&
           second.Registry().GetPlayer(1) == nullptr;
  }));
  EXPECT_FALSE(NextLog("LeaveRoom").empty());
  EXPECT_EQ(first.Do([] { return MurloNetworkManager::CurrentNetworkStatus(); }), MurloNetworkManager::NetworkStatus::Single);

  // 4. Guest 2's link dies: the relay drops it after its timeout and the host frees the seat; the guest's
  //    own client ends lost and leaves the room.
  proxy_->faults.loss = 1.0;
  ASSERT_TRUE(W().StepUntil([&] {
    return host.Registry().GetPlayer(2) == nullptr && !second.Client().Active() && !second.Manager().ExitRoutineRunning();
  }));
  EXPECT_EQ(host.Manager().SeatConnection(2), -1);
  EXPECT_EQ(second.Client().LastDisconnectReason(), net::DisconnectReason::Lost);

  // 5. The first guest comes back; the host leaves: the guest is closed by the server and empties.
  ASSERT_TRUE(W().StepUntil([&] { return Vtr(first).IsAuthenticated(); }));
  ASSERT_TRUE(JoinByCode(first, code));
  host.Do([&] { host.Manager().ExitRoom(); });
  ASSERT_TRUE(W().StepUntil([&] { return !first.Client().Active() && !host.Manager().ExitRoutineRunning(); }));
  EXPECT_EQ(first.Client().LastDisconnectReason(), net::DisconnectReason::ClosedByServer);
  ASSERT_TRUE(W().StepUntil([&] { return first.Registry().Count() == 0; }));
  EXPECT_EQ(host.Manager().GetRoomCode(), "");
  // A new room is listed again, with the host in seat 0.
  ASSERT_TRUE(W().HostRoom());
  EXPECT_NE(NextLog("CreateRoom").find("public true"), std::string::npos);
  EXPECT_EQ(host.Manager().SeatConnection(0), 0);

  // 6. The match's own host opens its room unlisted.
  host.Do([&] { host.Manager().ExitRoom(); });
  ASSERT_TRUE(W().StepUntil([&] { return !host.Manager().ExitRoutineRunning(); }));
  host.Do([&] { host.Manager().StartMatchHost(); });
  ASSERT_TRUE(W().StepUntil([&] { return !host.Manager().GetRoomCode().empty(); }));
  EXPECT_NE(NextLog("CreateRoom").find("public false"), std::string::npos);
  host.Do([&] { host.Manager().StopMatchHost(); });
}

}  // namespace
