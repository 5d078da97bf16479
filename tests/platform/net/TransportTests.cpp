// The transports under the contract, driven by hand: memory latency and failed connects, ENet ports,
// timeouts, disconnects, addresses, taken ports and junk datagrams, TCP split and coalesced frames and
// bad lengths.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <enet/enet.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/LogCapture.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/transport/EnetTransport.h"
#include "platform/net/transport/MemoryTransport.h"
#include "platform/net/transport/MemoryTransportHub.h"
#include "platform/net/transport/TcpTransport.h"
#include "tests/support/EnetTestClock.h"
#include "tests/support/NetFaultInjectingTransport.h"
#include "tests/support/NetSessionTest.h"
#include "tests/support/NetTestPing.h"
#include "tests/support/SilentPort.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What a transport raised, as text lines.
struct Events {
  // One list takes the events of all watched transports, so their order across peers can be
  // compared as well.
  std::vector<std::string> lines;
  std::vector<Bytes> data;
  // The handlers capture this object, so it has to stay where it is for as long as the transport
  // may raise an event. Calling Watch again for a transport replaces its handlers.
  void Watch(net::Transport& t, const std::string& who) {
    t.OnClientConnected = [this, who] { lines.push_back(who + " connected"); };
    t.OnClientDisconnected = [this, who] { lines.push_back(who + " disconnected"); };
    t.OnClientError = [this, who](std::string_view) { lines.push_back(who + " error"); };
    t.OnClientDataReceived = [this, who](std::span<const std::uint8_t> d, int ch) {
      lines.push_back(who + " data ch" + std::to_string(ch));
      // The bytes are copied, because a span does not own them and may not be used after the
      // callback.
      data.emplace_back(d.begin(), d.end());
    };
    t.OnServerConnected = [this, who](int id) { lines.push_back(who + " connect " + std::to_string(id)); };
    t.OnServerDisconnected = [this, who](int id) { lines.push_back(who + " disconnect " + std::to_string(id)); };
    t.OnServerError = [this, who](int id, std::string_view) { lines.push_back(who + " error " + std::to_string(id)); };
    t.OnServerDataReceived = [this, who](int id, std::span<const std::uint8_t> d, int ch) {
      lines.push_back(who + " data " + std::to_string(id) + " ch" + std::to_string(ch));
      data.emplace_back(d.begin(), d.end());
    };
  }
  // Compares whole lines, so "server connect 1" is not found in "server connect 10".
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// Runs one frame: each phase goes over all the transports before the next begins, with receiving
// before sending. The one list serves both roles, so a transport gets its client and its server
// updates alike.
void Pump(std::initializer_list<net::Transport*> transports) {
  for (auto* t : transports) t->ClientEarlyUpdate();
  for (auto* t : transports) t->ServerEarlyUpdate();
  for (auto* t : transports) t->ClientLateUpdate();
  for (auto* t : transports) t->ServerLateUpdate();
}

// A server of this transport on 127.0.0.1, on a port of the system's choice.
template <class T>
void StartOnLoopback(T& server) {
  server.bindAddress = "127.0.0.1";
  // The real port is known only after ServerStart, so callers read it from Port() then.
  server.SetPort(0);
  server.ServerStart();
}

// Pumps until `done`, within a real-time bound.
bool PumpUntil(std::initializer_list<net::Transport*> transports, const std::function<bool()>& done, double seconds = 10.0) {
  // The bound is in real time because sockets do not follow a count of frames. `done` is checked
  // before each pump, so a condition that already holds costs no frame.
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) return false;
    Pump(transports);
    std::this_thread::yield();
  }
  return true;
}

TEST(MemoryTransport, LatencyCountsFramesFromTheLateUpdate) {
  // The hub reads this variable through the lambda, so assigning it is what moves time. A pump
  // alone does not.
  long long frame = 0;
  auto hub = std::make_shared<net::MemoryTransportHub>(3, [&] { return frame; });
  net::MemoryTransport server(hub, "s");
  net::MemoryTransport client(hub, "c");
  Events events;
  events.Watch(server, "server");
  events.Watch(client, "client");
  server.ServerStart();
  frame = 10;
  // With a latency of 3, something sent in frame n is received in frame n + 4: 10 gives 14 for the
  // request, and the answer sent then gives 18.
  client.ClientConnect("s");  // in frame 10: arrives in frame 14, the answer in 18
  for (frame = 11; frame <= 18; ++frame) {
    Pump({&server, &client});
    if (frame == 13) EXPECT_TRUE(events.lines.empty());
    if (frame == 14) EXPECT_EQ(events.lines, (std::vector<std::string>{"server connect 1"}));
  }
  EXPECT_TRUE(events.Has("client connected"));
  const Bytes b{1, 2, 3};
  frame = 20;
  client.ClientSend(b, 0);
  // Sent in frame 20, so due in 24. No late update is pumped here, yet the data arrives in exactly
  // that frame, which shows that the arrival frame does not depend on one.
  for (frame = 21; frame <= 24; ++frame) {
    const std::size_t before = events.data.size();
    client.ClientEarlyUpdate();
    server.ServerEarlyUpdate();
    EXPECT_EQ(events.data.size() - before, frame == 24 ? 1u : 0u) << frame;
  }
  EXPECT_EQ(events.data.back(), b);
}

TEST(MemoryTransport, LimitsIdsAndUnknownNames) {
  long long frame = 0;
  auto clocked = std::make_shared<net::MemoryTransportHub>(0, [&] { return frame; });
  net::MemoryTransport server(clocked, "s");
  net::MemoryTransport a(clocked, "a");
  net::MemoryTransport b(clocked, "b");
  net::MemoryTransport lost(clocked, "x");
  Events events;
  events.Watch(server, "server");
  events.Watch(lost, "lost");
  server.ServerStart();
  a.ClientConnect("s");
  b.ClientConnect("s");
  // No server has this name. The failed connect is expected to raise an error and a disconnect, so
  // that the caller sees an end to its attempt.
  lost.ClientConnect("nobody");
  for (int i = 0; i < 3; ++i) {
    ++frame;
    Pump({&server, &a, &b, &lost});
  }
  EXPECT_TRUE(events.Has("server connect 1"));
  EXPECT_TRUE(events.Has("server connect 2"));
  EXPECT_TRUE(events.Has("lost error"));
  EXPECT_TRUE(events.Has("lost disconnected"));
  EXPECT_EQ(server.ServerUri().ToString(), "memory://s");
  EXPECT_EQ(server.GetMaxPacketSize(0), 16384);
  EXPECT_EQ(server.GetMaxPacketSize(1), 1200);
  EXPECT_TRUE(server.ServerDisconnect(2));
  // The result tells whether the id was known. No connection 9 exists, so nothing is closed.
  EXPECT_FALSE(server.ServerDisconnect(9));
  // One byte over the 1200 that channel 1 allows.
  const Bytes tooBig(1201, 0);
  a.ClientSend(tooBig, 1);
  // The handlers are attached only after the oversized send and still see the error, so it is
  // raised by a later update and not from within ClientSend.
  events.Watch(a, "a");
  ++frame;
  Pump({&server, &a, &b});
  EXPECT_TRUE(events.Has("server disconnect 2"));
  EXPECT_TRUE(events.Has("a error"));
}

TEST(EnetTransport, EphemeralPortsAddressesAndDisconnects) {
  net::EnetTransport server;
  StartOnLoopback(server);
  ASSERT_TRUE(server.ServerActive());
  ASSERT_NE(server.Port(), 0);
  EXPECT_EQ(server.ServerUri().ToString(), "enet://127.0.0.1:" + std::to_string(server.Port()));
  net::EnetTransport client;
  Events events;
  events.Watch(server, "server");
  events.Watch(client, "client");
  client.ClientConnect(server.ServerUri());
  // Both ends are awaited, since they may learn of the connection in different pumps.
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return client.ClientConnected() && events.Has("server connect 1"); }));
  EXPECT_EQ(server.ServerGetClientAddress(1), "127.0.0.1");
  // An id without a connection gives an empty address instead of an error.
  EXPECT_EQ(server.ServerGetClientAddress(5), "");
  // Exactly the limit of channel 0 and far larger than a datagram, so ENet has to split it and put
  // it together again.
  const Bytes reliable(16384, 7);
  const Bytes small{4, 5, 6};
  client.ClientSend(reliable, 0);
  client.ClientSend(small, 1);
  // Just the number of messages is checked, because two channels have no order between them.
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return events.data.size() == 2; }));
  EXPECT_FALSE(server.ServerDisconnect(9));
  EXPECT_TRUE(server.ServerDisconnect(1));
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return events.Has("server disconnect 1") && events.Has("client disconnected"); }));
  // The client can tell a close by the other side from other ways in which its connection may end.
  EXPECT_EQ(client.LastClientEndCause(), net::ClientEndCause::ClosedByPeer);
}

TEST(EnetTransport, AStockEnetServerTakesOurClient) {
  // Plain ENet framing on both ends: no checksum, no compressor.
  ENetAddress address{};
  ASSERT_EQ(enet_address_set_host_ip(&address, "127.0.0.1"), 0);
  address.port = 0;
  ENetHost* stock = enet_host_create(&address, 1, 2, 0, 0);
  ASSERT_NE(stock, nullptr);
  ASSERT_EQ(enet_socket_get_address(stock->socket, &address), 0);
  net::EnetTransport client;
  client.SetPort(address.port);
  Events events;
  events.Watch(client, "client");
  client.ClientConnect("127.0.0.1");
  Bytes got;
  const Bytes hello{0x9a, 0xb8, 0x01};
  bool sent = false;
  const bool done = PumpUntil({&client}, [&] {
    ENetEvent event;
    while (enet_host_service(stock, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        got.assign(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
      }
    }
    if (client.ClientConnected() && !sent) {
      client.ClientSend(hello, 0);
      sent = true;
    }
    return !got.empty();
  });
  enet_host_destroy(stock);
  ASSERT_TRUE(done);
  EXPECT_EQ(got, hello);
}

TEST(EnetTransport, RefusesOversizedPacketsWithAnError) {
  net::EnetTransport server;
  StartOnLoopback(server);
  net::EnetTransport client;
  Events events;
  events.Watch(server, "server");
  events.Watch(client, "client");
  client.ClientConnect(server.ServerUri());
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return client.ClientConnected(); }));
  // Each send is one byte over the limit of its channel, 1200 and 16384, so each must raise its
  // own client error.
  client.ClientSend(Bytes(1201, 1), 1);
  client.ClientSend(Bytes(16385, 1), 0);
  Pump({&server, &client});
  EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "client error"), 2);
  // Twenty more pumps give a packet that was sent in spite of the error time to show up.
  for (int i = 0; i < 20; ++i) Pump({&server, &client});
  EXPECT_TRUE(events.data.empty());
}

TEST(EnetTransport, JunkDatagramsRaiseNoEvent) {
  net::EnetTransport server;
  StartOnLoopback(server);
  Events events;
  events.Watch(server, "server");
  asio::io_context io;
  asio::ip::udp::socket junk(io, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  const asio::ip::udp::endpoint target(asio::ip::make_address("127.0.0.1"), server.Port());
  // Three sizes with three fill bytes give nine datagrams, from shorter than a header up to 40
  // bytes.
  for (std::size_t size : {1u, 2u, 40u}) {
    for (int fill : {0x00, 0xff, 0x5a}) {
      Bytes b(size, static_cast<std::uint8_t>(fill));
      junk.send_to(asio::buffer(b), target);
    }
  }
  Pump({&server});
  // A real client after the junk: once it is in, the junk before it has been seen and ignored.
  net::EnetTransport client;
  client.ClientConnect(server.ServerUri());
  ASSERT_TRUE(PumpUntil({&server, &client}, [&] { return client.ClientConnected() && !events.lines.empty(); }));
  // Only the server is watched, so the exact list also rules out an error or a connect caused by
  // the junk.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"server connect 1"}));
}

// Over the layer: the session-level checks of the ENet transport.
TEST(EnetTransport, AConnectToAClosedPortEndsAsConnectFailed) {
  testsupport::NetTestSession session(testsupport::NetTransportKind::Enet, 2);
  auto& enet = dynamic_cast<net::EnetTransport&>(*session.InnerTransport(1));
  enet.connectTimeoutMs = 200;
  const testsupport::SilentPort closed(testsupport::SilentPort::Protocol::Udp);
  enet.SetPort(closed.Port());
  session.StartGuest(1);
  ASSERT_TRUE(session.StepUntil([&] { return !session.Guest(1).Client().Active(); }, 100000, 5.0));
  EXPECT_EQ(session.Guest(1).Client().LastDisconnectReason(), net::DisconnectReason::ConnectFailed);
  EXPECT_EQ(session.Guest(1).Manager().slots.back(), "OnStopClient");
}

// With a set clock, a connect that nobody answers runs out by that clock: a minute of it passes in
// moments, and not a millisecond early.
TEST(EnetTransport, TimersFollowTheSetClock) {
  std::uint32_t now = 0;
  testsupport::EnetTestClock clock([&now] { return now; });
  net::EnetTransport client;
  client.connectTimeoutMs = 60000;
  Events events;
  events.Watch(client, "client");
  const testsupport::SilentPort closed(testsupport::SilentPort::Protocol::Udp);
  client.SetPort(closed.Port());
  client.ClientConnect("127.0.0.1");
  const auto wallStart = std::chrono::steady_clock::now();
  while (now < 60000) {
    Pump({&client});
    ASSERT_FALSE(events.Has("client disconnected")) << "at " << now << " ms";
    now += 100;
  }
  now += 100;
  Pump({&client});
  EXPECT_TRUE(events.Has("client disconnected"));
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(), 30.0);
}

TEST(EnetTransport, ATakenPortRaisesAServerErrorAndLocalHostingGoesOn) {
  testsupport::NetTestSession session(testsupport::NetTransportKind::Enet, 2);
  session.ExpectError("cannot listen");
  // Holds its port until the test ends, so the host's attempt to listen on the same one has to
  // fail.
  net::EnetTransport squatter;
  squatter.bindAddress = "127.0.0.1";
  squatter.SetPort(0);
  squatter.ServerStart();
  ASSERT_TRUE(squatter.ServerActive());
  dynamic_cast<net::EnetTransport&>(*session.InnerTransport(0)).SetPort(squatter.Port());
  session.Host().Do([&] { session.Host().Manager().StartHost(); });
  ASSERT_TRUE(session.StepUntil([&] { return session.Host().Client().IsReady(); }));
  // The server of the session and the listening transport are separate. The first is active with
  // the host's own client as its one connection, while the second never started.
  EXPECT_TRUE(session.Host().Server().Active());
  EXPECT_FALSE(session.InnerTransport(0)->ServerActive());
  EXPECT_EQ(session.Host().Server().ConnectionCount(), 1);
  // Exactly one line, so the failure is not reported anew in each frame.
  EXPECT_EQ(session.CountLines("cannot listen"), 1u);
}

using NetBatchSizes = testsupport::NetSessionTest;

// Many messages in one frame: no packet over the transport's limit on either channel.
TEST_P(NetBatchSizes, NoBatchExceedsThePacketSize) {
  std::vector<std::shared_ptr<testsupport::FaultInjectingTransport>> wrappers;
  testsupport::NetTestSession session(GetParam(), 2, [&](std::shared_ptr<net::Transport> inner, int) {
    auto w = std::make_shared<testsupport::FaultInjectingTransport>(inner, 1);
    // The host's link is read as wrappers[0] below, which relies on the factory being called for
    // peer 0 first.
    wrappers.push_back(w);
    return w;
  });
  ASSERT_TRUE(session.Form());
  int got = 0;
  session.Guest(1).Client().RegisterHandler<testsupport::NetTestPing>([&](const testsupport::NetTestPing&) { ++got; });
  const std::string text(300, 'p');
  // Even numbers go out on channel 0 and odd ones on channel 1, 150 each. That is 45,000 bytes of
  // text per channel, more than either packet limit, so the messages cannot all share one packet.
  for (int i = 0; i < 300; ++i) {
    EXPECT_TRUE(session.Host().Server().SendToAll(testsupport::NetTestPing{i, text}, i % 2));
  }
  // 150 is what channel 0 alone carries. The wait does not ask for all 300, because channel 1 does
  // not promise delivery.
  ASSERT_TRUE(session.StepUntil([&] { return got >= 150; }));
  session.Step(5);
  const auto& stats = wrappers[0]->sent;
  for (int ch : {0, 1}) {
    EXPECT_LE(static_cast<int>(stats.largest[static_cast<std::size_t>(ch)]), session.InnerTransport(0)->GetMaxPacketSize(ch)) << ch;
    // One message carries 300 bytes of text, so a packet above 600 shows that several were put
    // together. Without this, sending each on its own would also pass the limit check.
    EXPECT_GT(stats.largest[static_cast<std::size_t>(ch)], 600u) << "batched " << ch;
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, NetBatchSizes, testsupport::NetAllTransports(), testsupport::NetTransportTestName);

// A raw TCP peer of a TcpTransport server.
struct RawTcp {
  explicit RawTcp(std::uint16_t port) : socket(io) {
    // A blocking connect. It returns without the server being pumped, because the system completes
    // the handshake for a listening socket.
    socket.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    // Without this the system may hold back small writes and join them, which would undo the byte
    // by byte sending below.
    socket.set_option(asio::ip::tcp::no_delay(true));
  }
  void Write(const Bytes& b) { asio::write(socket, asio::buffer(b)); }
  // Declared before the socket that uses it, so it is built first and destroyed last.
  asio::io_context io;
  asio::ip::tcp::socket socket;
};

// Puts a four-byte length in front, lowest byte first. A payload of 300 gives 0x2c, 0x01, 0, 0.
// The upper two bytes are fixed at 0, so a payload must stay below 65,536 bytes.
Bytes Frame(const Bytes& payload) {
  Bytes f{static_cast<std::uint8_t>(payload.size()), static_cast<std::uint8_t>(payload.size() >> 8), 0, 0};
  f.insert(f.end(), payload.begin(), payload.end());
  return f;
}

TEST(TcpTransport, SplitAndCoalescedFramesAreRead) {
  net::TcpTransport server;
  StartOnLoopback(server);
  ASSERT_NE(server.Port(), 0);
  Events events;
  events.Watch(server, "server");
  RawTcp peer(server.Port());
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events.Has("server connect 1"); }));
  const Bytes a{1, 2, 3}, b(300, 9), c{7};
  Bytes split = Frame(a);
  // Seven writes with a pump after each, so the reader may stop inside the length as well as
  // inside the payload and has to keep what it has.
  for (std::uint8_t byte : split) {
    peer.Write(Bytes{byte});
    Pump({&server});
  }
  Bytes coalesced = Frame(b);
  const Bytes fc = Frame(c);
  // One write now carries three frames of 304, 5 and 7 bytes. The reader has to go on after the
  // first frame instead of waiting for more data.
  coalesced.insert(coalesced.end(), fc.begin(), fc.end());
  coalesced.insert(coalesced.end(), split.begin(), split.end());
  peer.Write(coalesced);
  // Four messages: the split one first, then the three from the joined write, in the order they
  // were written.
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events.data.size() == 4; }));
  EXPECT_EQ(events.data, (std::vector<Bytes>{a, b, c, a}));
  // The stream has no channels of its own, so its data is reported on channel 0.
  EXPECT_TRUE(events.Has("server data 1 ch0"));
  EXPECT_EQ(server.ServerGetClientAddress(1), "127.0.0.1");
}

TEST(TcpTransport, ABadLengthClosesOnlyThatConnection) {
  net::TcpTransport server;
  StartOnLoopback(server);
  Events events;
  events.Watch(server, "server");
  // The first peer is accepted before the second connects, which fixes their ids as 1 for the good
  // one and 2 for the bad one.
  RawTcp good(server.Port());
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events.Has("server connect 1"); }));
  RawTcp bad(server.Port());
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events.Has("server connect 2"); }));
  // The length is read lowest byte first: 0x01 + 0x40 * 256 = 16,385. The two payload bytes do not
  // matter, since the length alone is enough to refuse the frame.
  bad.Write(Bytes{0x01, 0x40, 0x00, 0x00, 1, 2});  // 16,385: over the limit
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events.Has("server disconnect 2"); }));
  EXPECT_TRUE(events.Has("server error 2"));
  // The other connection still has to deliver data after the close, not merely stay listed.
  good.Write(Frame(Bytes{5}));
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events.data.size() == 1; }));
  EXPECT_FALSE(events.Has("server disconnect 1"));
  // Connection 2 is already gone, so closing it again reports false, while connection 1 can still
  // be closed.
  EXPECT_FALSE(server.ServerDisconnect(2));
  EXPECT_TRUE(server.ServerDisconnect(1));
  Pump({&server});
  EXPECT_TRUE(events.Has("server disconnect 1"));
}

TEST(TcpTransport, AZeroLengthFrameIsBadToo) {
  net::TcpTransport server;
  StartOnLoopback(server);
  Events events;
  events.Watch(server, "server");
  RawTcp bad(server.Port());
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events.Has("server connect 1"); }));
  // A complete length of 0 with nothing after it. It ends the connection with an error and is not
  // delivered as an empty message.
  bad.Write(Bytes{0, 0, 0, 0});
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events.Has("server disconnect 1"); }));
  EXPECT_TRUE(events.Has("server error 1"));
}

TEST(TcpTransport, APeerWhoseSendQueuePassesOneMebibyteIsDropped) {
  net::TcpTransport server;
  StartOnLoopback(server);
  Events events;
  events.Watch(server, "server");
  RawTcp peer(server.Port());
  ASSERT_TRUE(PumpUntil({&server}, [&] { return events.Has("server connect 1"); }));
  // Queued within one frame, before any write can complete.
  const Bytes block(16384, 1);
  // 64 blocks make exactly 1 MiB, 1,048,576 bytes. 70 blocks make 1,146,880, so the limit is
  // passed with some blocks to spare. The peer never reads.
  for (int i = 0; i < 70; ++i) server.ServerSend(1, block, 0);
  // A single pump has to report both the error and the disconnect, and afterwards the id is no
  // longer known.
  Pump({&server});
  EXPECT_TRUE(events.Has("server error 1"));
  EXPECT_TRUE(events.Has("server disconnect 1"));
  EXPECT_FALSE(server.ServerDisconnect(1));
}

TEST(TcpTransport, AConnectToAClosedPortFails) {
  testsupport::NetTestSession session(testsupport::NetTransportKind::Tcp, 2);
  auto& tcp = dynamic_cast<net::TcpTransport&>(*session.InnerTransport(1));
  const testsupport::SilentPort closed(testsupport::SilentPort::Protocol::Tcp);
  tcp.SetPort(closed.Port());
  session.StartGuest(1);
  ASSERT_TRUE(session.StepUntil([&] { return !session.Guest(1).Client().Active(); }, 100000, 5.0));
  EXPECT_EQ(session.Guest(1).Client().LastDisconnectReason(), net::DisconnectReason::ConnectFailed);
}

TEST(Transports, HostNamesResolveOffTheMainThread) {
  testsupport::NetTestSession session(testsupport::NetTransportKind::Tcp, 2);
  // A name and not a numeric address, so it has to be resolved before the connect can begin. The
  // guest becoming ready shows that the result led to the host.
  session.Guest(1).Manager().networkAddress = "localhost";
  session.StartHost();
  session.StartGuest(1);
  ASSERT_TRUE(session.StepUntil([&] { return session.Guest(1).Client().IsReady(); }));
}

}  // namespace
