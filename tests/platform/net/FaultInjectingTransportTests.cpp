// The fault model of the test wrapper: seeded and repeatable, reliable channel in order and complete,
// unreliable channel lossy.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/net/transport/MemoryTransport.h"
#include "platform/net/transport/MemoryTransportHub.h"
#include "tests/support/NetFaultInjectingTransport.h"

namespace {

using testsupport::FaultInjectingTransport;

// A wrapped client sending numbered packets to a memory server, on a hand-driven frame clock.
struct Link {
  // Five frames run here so that the connection is up before a test sends. The hub counts time in
  // frames while the wrapper counts seconds at 60 frames each. The callbacks capture this, so a
  // Link must not be copied or moved.
  explicit Link(std::uint64_t seed) {
    hub = std::make_shared<net::MemoryTransportHub>(0, [this] { return frame; });
    server = std::make_shared<net::MemoryTransport>(hub, "server");
    auto inner = std::make_shared<net::MemoryTransport>(hub, "client");
    client = std::make_shared<FaultInjectingTransport>(inner, seed, [this] { return frame / 60.0; });
    server->OnServerDataReceived = [this](int, std::span<const std::uint8_t> data, int channel) {
      // Joins the two bytes that Send wrote, low byte first: 599 travels as 0x57, 0x02.
      received[channel].push_back(data[0] | (data[1] << 8));
      times[channel].push_back(frame);
    };
    server->ServerStart();
    client->ClientConnect("server");
    for (int i = 0; i < 5; ++i) Frame();
  }
  void Frame() {
    // The counter moves before the updates, so an arrival time is the number of the frame that
    // delivered it.
    ++frame;
    client->ClientEarlyUpdate();
    server->ServerEarlyUpdate();
    client->ClientLateUpdate();
    server->ServerLateUpdate();
  }
  void Send(int n, int channel) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)};
    client->ClientSend(bytes, channel);
  }

  long long frame = 0;
  std::shared_ptr<net::MemoryTransportHub> hub;
  std::shared_ptr<net::MemoryTransport> server;
  std::shared_ptr<FaultInjectingTransport> client;
  std::vector<int> received[2];
  std::vector<long long> times[2];
};

std::pair<std::vector<int>, std::vector<int>> SendAndReceive(std::uint64_t seed) {
  Link link(seed);
  for (int ch : {0, 1}) link.client->faults[static_cast<std::size_t>(ch)] = {0.2, 0.05, 0.05, 0.1, 0.02};
  for (int i = 0; i < 600; ++i) {
    link.Send(i, 0);
    link.Send(i, 1);
    link.Frame();
  }
  // Two more seconds on the wrapper's clock let delayed and retransmitted packets arrive before
  // the lists are read.
  for (int i = 0; i < 120; ++i) link.Frame();
  return {link.received[0], link.received[1]};
}

TEST(FaultInjectingTransport, TheSameSeedGivesTheSameFaults) {
  EXPECT_EQ(SendAndReceive(7), SendAndReceive(7));
  // Different seeds are compared on the lossy channel alone, because the reliable one delivers the
  // same sequence whatever the seed.
  EXPECT_NE(SendAndReceive(7).second, SendAndReceive(8).second);
}

TEST(FaultInjectingTransport, TheReliableChannelArrivesWholeAndInOrder) {
  const auto [reliable, unreliable] = SendAndReceive(11);
  std::vector<int> all(600);
  for (int i = 0; i < 600; ++i) all[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(reliable, all);

  const std::set<int> distinct(unreliable.begin(), unreliable.end());
  // With a loss rate of 0.2, about 120 of 600 packets go missing and 480 remain. The bounds leave
  // 60 on either side.
  EXPECT_LT(distinct.size(), 540u);  // about a fifth lost
  EXPECT_GT(distinct.size(), 420u);
  EXPECT_GT(unreliable.size(), distinct.size());  // duplicates
  EXPECT_FALSE(std::is_sorted(unreliable.begin(), unreliable.end()));  // reordering
}

TEST(FaultInjectingTransport, ALostReliablePacketComesAfterARetransmissionDelay) {
  Link link(3);
  link.client->faults[0] = {1.0, 0.0, 0.0, 0.1, 0.0};
  // Send comes before Frame raises the counter, so the packet leaves in the next frame.
  const long long sentAt = link.frame + 1;
  link.Send(1, 0);
  link.Frame();
  // Loss is certain for packet 1 and is switched off after its frame. Packet 2, with a delay of
  // only 6 frames, would overtake it if order were not kept.
  link.client->faults[0] = {0.0, 0.0, 0.0, 0.1, 0.0};
  link.Send(2, 0);
  for (int i = 0; i < 60; ++i) link.Frame();
  ASSERT_EQ(link.received[0], (std::vector<int>{1, 2}));
  // 0.1 s delay plus 2 x 0.1 s for the loss: 18 frames, then the hub's one.
  EXPECT_GE(link.times[0][0] - sentAt, 18);
  EXPECT_EQ(link.times[0][1], link.times[0][0]);  // held behind it
}

}  // namespace
