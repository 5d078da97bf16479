// Traffic per guest of a six-player session (a host and five guests over the in-memory transport),
// every player under 30 Hz position sync for 60 simulated seconds, moving (argument 1) or standing
// (argument 0): bytes and packets per second, sent and received, counted at each guest's transport
// interface.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/transport/MemoryTransport.h"
#include "platform/net/transport/MemoryTransportHub.h"
#include "tools/bench/net/NetBenchCountingTransport.h"
#include "tools/bench/net/NetBenchPeer.h"

namespace {

using tools::NetBenchCountingTransport;
using tools::NetBenchPeer;

// Interleaves the peers frame by frame, in vector order with the host first, so no peer runs ahead
// of the others by more than one frame.
void StepAll(std::vector<std::unique_ptr<NetBenchPeer>>& peers, int frames) {
  for (int f = 0; f < frames; ++f) {
    for (auto& p : peers) p->Step();
  }
}

void BM_SixPlayerTrafficPerGuest(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  for (auto _ : state) {
    auto hub = std::make_shared<net::MemoryTransportHub>(0);
    std::vector<std::unique_ptr<NetBenchPeer>> peers;
    std::vector<std::shared_ptr<NetBenchCountingTransport>> counters;
    for (int i = 0; i < 6; ++i) {
      auto counting = std::make_shared<NetBenchCountingTransport>(
          std::make_shared<net::MemoryTransport>(hub, i == 0 ? "host" : "guest" + std::to_string(i)));
      counters.push_back(counting);
      peers.push_back(std::make_unique<NetBenchPeer>(i == 0 ? "host" : "guest", counting));
      peers.back()->Manager().networkAddress = "host";
    }
    {
      engine::EngineScope scope(peers[0]->Engine());
      peers[0]->Manager().StartHost();
    }
    StepAll(peers, 3);
    for (int i = 1; i < 6; ++i) {
      engine::EngineScope scope(peers[static_cast<std::size_t>(i)]->Engine());
      peers[static_cast<std::size_t>(i)]->Manager().StartClient();
    }
    StepAll(peers, 10);
    // One player per connection, conn0 included.
    NetBenchPeer& host = *peers[0];
    std::vector<std::uint32_t> players;
    {
      engine::EngineScope scope(host.Engine());
      for (const auto& [id, connection] : host.World().Server().connections) {
        engine::Node* node = engine::Instantiate(host.Player().Root());
        host.World().Server().SetConnectionPlayer(*connection, *node);
        players.push_back(node->GetComponent<net::NetIdentity>()->networkId);
      }
    }
    StepAll(peers, 10);
    for (auto& c : counters) c->Reset();
    const int frames = 60 * 60;
    for (int f = 0; f < frames; ++f) {
      for (std::size_t p = 0; p < peers.size(); ++p) {
        NetBenchPeer& peer = *peers[p];
        engine::EngineScope scope(peer.Engine());
        for (const auto& [id, ref] : peer.World().Client().SpawnedObjects()) {
          net::NetIdentity* o = ref.Get();
          if (o == nullptr || !o->isOwnedHere) continue;
          const float t = static_cast<float>(moving ? f : 0) / 60.0f + static_cast<float>(p);
          o->GetTransform().SetPosition({10.0f * std::sin(t), 0.0f, 10.0f * std::cos(t)});
        }
      }
      StepAll(peers, 1);
    }
    long long sentBytes = 0, sentPackets = 0, receivedBytes = 0, receivedPackets = 0;
    for (int i = 1; i < 6; ++i) {
      const auto& c = *counters[static_cast<std::size_t>(i)];
      sentBytes += c.sentBytes[0] + c.sentBytes[1];
      sentPackets += c.sentPackets[0] + c.sentPackets[1];
      receivedBytes += c.receivedBytes[0] + c.receivedBytes[1];
      receivedPackets += c.receivedPackets[0] + c.receivedPackets[1];
    }
    const double perGuestSecond = 1.0 / (5.0 * 60.0);
    state.counters["sent_B_per_s"] = static_cast<double>(sentBytes) * perGuestSecond;
    state.counters["sent_packets_per_s"] = static_cast<double>(sentPackets) * perGuestSecond;
    state.counters["received_B_per_s"] = static_cast<double>(receivedBytes) * perGuestSecond;
    state.counters["received_packets_per_s"] = static_cast<double>(receivedPackets) * perGuestSecond;
    state.counters["players"] = static_cast<double>(players.size());
    while (!peers.empty()) peers.pop_back();
  }
}
BENCHMARK(BM_SixPlayerTrafficPerGuest)->ArgName("moving")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
