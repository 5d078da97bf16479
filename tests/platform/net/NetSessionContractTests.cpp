// The layer's side of the transport contract, with a scripted transport: events raised outside the
// updates are held, transport ids that are 0, negative or known are refused, the active transport is
// found by type. And handler registrations: replaced, kept across stops, removed.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "platform/net/transport/MemoryTransport.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/NetTestManager.h"
#include "tests/support/NetTestPing.h"
#include "tests/support/NetTestSession.h"

namespace {

using testsupport::NetTestPing;

// Does nothing by itself; the test says what it raises and when.
class ScriptedTransport final : public net::Transport {
 public:
  // Runs inside ClientConnect, so whatever it raises happens while the caller's StartClient is
  // still on the stack. Left empty, connecting does nothing.
  std::function<void()> onClientConnect;
  // Steps for the next ServerEarlyUpdate: the way to raise events inside an update, as opposed to
  // between frames.
  std::deque<std::function<void()>> inServerUpdate;
  // Ids passed to ServerDisconnect, in call order, so that a test can also prove that no call was
  // made.
  std::vector<int> disconnected;

  bool Available() const override { return true; }
  bool ClientConnected() const override { return false; }
  void ClientConnect(const std::string&) override {
    if (onClientConnect) onClientConnect();
  }
  void ClientConnect(const net::Uri& uri) override { ClientConnect(uri.host); }
  void ClientSend(std::span<const std::uint8_t>, int) override {}
  void ClientDisconnect() override {}
  net::Uri ServerUri() const override { return net::Uri{"scripted", "here", std::nullopt}; }
  bool ServerActive() const override { return true; }
  void ServerStart() override {}
  void ServerSend(int, std::span<const std::uint8_t>, int) override {}
  bool ServerDisconnect(int id) override {
    disconnected.push_back(id);
    return true;
  }
  std::string ServerGetClientAddress(int) const override { return "scripted"; }
  void ServerStop() override {}
  // The limit that the 2000 and 1100 character messages in the last test are measured against.
  int GetMaxPacketSize(int) const override { return 1200; }
  // Each step is taken off the queue before it runs, so a step may queue another one without
  // disturbing the loop; the new one then runs in this same update.
  void ServerEarlyUpdate() override {
    while (!inServerUpdate.empty()) {
      auto step = std::move(inServerUpdate.front());
      inServerUpdate.pop_front();
      step();
    }
  }
  void Shutdown() override {}

  void Disconnected() { RaiseClientDisconnected(net::ClientEndCause::Unknown); }
  void Connected(int id) { RaiseServerConnected(id); }
};

class NetSessionContract : public testsupport::HeadlessEngineTest {
 protected:
  // The transport is shared with the manager: the test keeps its own pointer to script it, and it
  // stays alive when a test sets the manager's transport to null.
  void SetUp() override {
    transport_ = std::make_shared<ScriptedTransport>();
    manager_ = engine::Node::Create("Manager")->AddComponent<testsupport::NetTestManager>();
    manager_->transport = transport_;
  }
  net::NetWorld& World() { return net::NetWorld::Of(E()); }

  std::shared_ptr<ScriptedTransport> transport_;
  testsupport::NetTestManager* manager_ = nullptr;
};

// The disconnect is raised before StartClient has returned. Handled on the spot, it would run the
// stop slots in the middle of the start; held, it leaves the client connecting until Step, which
// then runs both stop slots in order.
TEST_F(NetSessionContract, AnEventRaisedOutsideTheUpdatesIsHeldUntilTheNextEarlyUpdate) {
  // As a relay transport does when the relay is down: "disconnected" inside ClientConnect.
  transport_->onClientConnect = [this] { transport_->Disconnected(); };
  manager_->StartClient();
  EXPECT_EQ(manager_->slots, (std::vector<std::string>{"OnStartClient connecting"}));
  EXPECT_TRUE(World().Client().Connecting());
  Step();
  EXPECT_EQ(manager_->slots, (std::vector<std::string>{"OnStartClient connecting", "OnClientDisconnect ConnectFailed",
                                                       "OnStopClient"}));
  EXPECT_FALSE(World().Client().Active());
}

TEST_F(NetSessionContract, TransportIdsThatAreZeroNegativeOrKnownAreRefused) {
  ExpectError("refused: ids are 1 or more and unique");
  manager_->StartHost();
  // All four arrive in one update. 0 and -3 are out of range, the first 4 is accepted and the
  // second 4 is already known, which makes three errors. The 0 that is counted below is the host's
  // own client, not the transport's 0.
  transport_->inServerUpdate = {[this] { transport_->Connected(0); }, [this] { transport_->Connected(-3); },
                                [this] { transport_->Connected(4); }, [this] { transport_->Connected(4); }};
  Step();
  EXPECT_EQ(World().Server().ConnectionCount(), 2);  // 0 and 4
  EXPECT_EQ(ErrorCount("refused: ids are 1 or more and unique"), 3u);
  EXPECT_EQ(World().Server().FindConnection(4)->address, "scripted");
  // Refusing an id does not disconnect it on the transport. For the repeated 4 that would name the
  // connection that was just accepted.
  EXPECT_TRUE(transport_->disconnected.empty());
}

TEST_F(NetSessionContract, TheActiveTransportIsFoundByType) {
  Step();
  // Compares addresses: the result must be the very object the fixture holds. A type that does not
  // match the active transport gives null, not the nearest thing.
  EXPECT_EQ(World().ActiveTransport<ScriptedTransport>(), transport_.get());
  EXPECT_EQ(World().ActiveTransport<net::MemoryTransport>(), nullptr);
  EXPECT_EQ(World().ActiveTransport()->TypeName(), "ScriptedTransport");
}

// With a null transport the host still gets its local connection, and one Step is enough to bring
// its client to ready.
TEST_F(NetSessionContract, SingleHostingWorksWithoutATransport) {
  manager_->transport = nullptr;
  manager_->StartHost();
  Step();
  EXPECT_TRUE(World().Server().Active());
  EXPECT_TRUE(World().Client().IsReady());
  EXPECT_EQ(World().Server().ConnectionCount(), 1);
}

TEST_F(NetSessionContract, HandlersAreReplacedKeptAcrossStopsAndRemoved) {
  manager_->transport = nullptr;
  std::vector<std::string> seen;
  net::NetClient& client = World().Client();
  // Two registrations for one message type: the second takes the place of the first, so no "a"
  // entry may ever show up.
  client.RegisterHandler<NetTestPing>([&](const NetTestPing& m) { seen.push_back("a" + std::to_string(m.value)); });
  client.RegisterHandler<NetTestPing>([&](const NetTestPing& m) { seen.push_back("b" + std::to_string(m.value)); });
  // Registration happens once, before the loop. The second round can add b1 only if StopHost left
  // the handler in place.
  for (int session = 0; session < 2; ++session) {
    manager_->StartHost();
    Step();
    World().Server().SendToAll(NetTestPing{session, {}});
    // The first Step connects the host's client, this one delivers the message; stopping without
    // it would leave nothing to check.
    Step();
    manager_->StopHost();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"b0", "b1"}));
  // From here a ping has no handler on the client. It still arrives, but ends in a warning and
  // adds nothing to the two entries from before.
  client.UnregisterHandler<NetTestPing>();
  manager_->StartHost();
  Step();
  World().Server().SendToAll(NetTestPing{9, {}});
  Step();
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Unknown message"));
}

TEST_F(NetSessionContract, AMessageThatCannotBeWrittenOrFramedIsRefused) {
  ExpectError("cannot be written");
  ExpectError("over the packet size");
  ExpectError("there are channels 0 and 1");
  manager_->StartHost();
  Step();
  // 0xC3 opens a two-byte UTF-8 sequence and 0x28 cannot continue one, so the text is not valid
  // UTF-8 and the send returns false.
  EXPECT_FALSE(World().Server().SendToAll(NetTestPing{1, std::string("\xc3\x28")}));
  EXPECT_FALSE(World().Server().SendToAll(NetTestPing{1, std::string(2000, 'x')}));
  // 100 characters fit easily, so the channel number is the sole reason for this refusal.
  EXPECT_FALSE(World().Server().SendToAll(NetTestPing{1, std::string(100, 'x')}, 5));
  // 1100 characters leave 100 of the 1200 bytes for the other fields and the framing: a long
  // message passes as long as the whole stays within the limit.
  EXPECT_TRUE(World().Server().SendToAll(NetTestPing{1, std::string(1100, 'x')}));
}

}  // namespace
