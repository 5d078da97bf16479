// Loopback round trip over ENet: a message through the layer (client send, batch, the host's handler,
// its reply, the client's handler) against raw ENet with the same bytes, in one run: medians, p99 and
// the ratio of the medians, in microseconds of real time.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/loop/EngineScope.h"
#include "platform/net/codec/StableHash16.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/transport/EnetLibrary.h"
#include "platform/net/transport/EnetTransport.h"
#include "tools/bench/net/NetBenchPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
// Trips on each side. With 2,000 samples the p99 is the one at index 1979, so 20 slower or equal
// trips lie above it.
constexpr int kTrips = 2000;
constexpr std::size_t kPayload = 32;

// A message of fixed length: Read asks for exactly kPayload bytes, so the vector must keep that
// size for both ends to agree.
struct BenchEcho {
  static constexpr std::u16string_view kName = u"BenchEcho";
  static constexpr std::uint16_t kId = net::StableHash16(kName);
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kPayload, 7);
  bool Write(net::NetWriter& w) const {
    w.WriteRaw(bytes);
    return true;
  }
  static std::optional<BenchEcho> Read(net::NetReader& r) {
    BenchEcho m;
    auto raw = r.ReadRaw(kPayload);
    // Tested before the copy, so a payload that is too short gives no message instead of a partial
    // one.
    if (!r.Ok()) return std::nullopt;
    m.bytes.assign(raw.begin(), raw.end());
    return m;
  }
};

// Takes the samples by value, so sorting leaves the caller's order alone. The index is cut down to
// a whole number: 2,000 samples and p = 0.5 give 999.5, hence element 999. Needs at least one
// sample and p from 0 to 1.
double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// Runs both ends on one thread and steps them by hand, so a reply can arrive only while the loops
// here keep stepping host and guest.
std::vector<double> LayerTrips() {
  auto hostTransport = std::make_shared<net::EnetTransport>();
  hostTransport->bindAddress = "127.0.0.1";
  // Port 0 lets the system pick a free port, so runs don't collide on a fixed one.
  hostTransport->SetPort(0);
  auto guestTransport = std::make_shared<net::EnetTransport>();
  tools::NetBenchPeer host("host", hostTransport);
  tools::NetBenchPeer guest("guest", guestTransport);
  guest.Manager().networkAddress = "127.0.0.1";
  host.World().Server().RegisterHandler<BenchEcho>([](net::NetConnection& from, const BenchEcho& m) { from.Send(m); });
  // The guest's handler does nothing but count, and the timing loop below watches this counter to
  // learn that its reply is in.
  int echoes = 0;
  guest.World().Client().RegisterHandler<BenchEcho>([&](const BenchEcho&) { ++echoes; });
  {
    engine::EngineScope scope(host.Engine());
    host.Manager().StartHost();
  }
  // Belongs between the two starts: the real port is known once the host listens, and the guest
  // needs it before it connects.
  guestTransport->SetPort(hostTransport->Port());
  {
    engine::EngineScope scope(guest.Engine());
    guest.Manager().StartClient();
  }
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  // Connection set-up stays out of the samples: the trips begin after this wait, which lasts ten
  // seconds at the most.
  while (!(guest.World().Client().IsReady() && host.World().Server().ConnectionCount() == 2) && Clock::now() < deadline) {
    host.Step();
    guest.Step();
  }
  std::vector<double> trips;
  for (int i = 0; i < kTrips; ++i) {
    // One message is in flight at a time, so a counter that differs from this value means that the
    // reply to this very send has come.
    const int before = echoes;
    const auto start = Clock::now();
    guest.World().Client().Send(BenchEcho{});
    // The limit is shared by all trips, 40 seconds from the start of the connection wait, and
    // keeps a missing reply from hanging the run.
    while (echoes == before && Clock::now() < deadline + std::chrono::seconds(30)) {
      // The guest goes first because it holds the message just sent.
      guest.Step();
      host.Step();
    }
    trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return trips;
}

std::vector<double> RawTrips() {
  net::EnetLibrary::Initialize();
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = 0;
  ENetHost* server = enet_host_create(&address, 4, 2, 0, 0);
  enet_socket_get_address(server->socket, &address);
  ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
  ENetPeer* peer = enet_host_connect(client, &address, 2, 0);
  ENetEvent event;
  bool connected = false;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!connected && Clock::now() < deadline) {
    while (enet_host_service(server, &event, 0) > 0) {
    }
    while (enet_host_service(client, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
    }
  }
  // The same bytes as the layer's entry: framing, id and payload.
  const std::vector<std::uint8_t> bytes(kPayload + 4, 7);
  std::vector<double> trips;
  for (int i = 0; i < kTrips; ++i) {
    const auto start = Clock::now();
    enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(client);
    bool back = false;
    while (!back && Clock::now() < deadline + std::chrono::seconds(30)) {
      while (enet_host_service(server, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          enet_peer_send(event.peer, 0, enet_packet_create(event.packet->data, event.packet->dataLength, ENET_PACKET_FLAG_RELIABLE));
          enet_packet_destroy(event.packet);
          enet_host_flush(server);
        }
      }
      while (enet_host_service(client, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          enet_packet_destroy(event.packet);
          back = true;
        }
      }
    }
    trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  enet_peer_disconnect_now(peer, 0);
  enet_host_destroy(client);
  enet_host_destroy(server);
  return trips;
}

// Measures both sides back to back in one process, so the ratio compares like conditions. Medians
// of 60 and 40 microseconds would give 1.5.
void BM_EnetRoundTripLayerVersusRaw(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<double> layer = LayerTrips();
    const std::vector<double> raw = RawTrips();
    state.counters["layer_median_us"] = Percentile(layer, 0.5);
    state.counters["layer_p99_us"] = Percentile(layer, 0.99);
    state.counters["raw_median_us"] = Percentile(raw, 0.5);
    state.counters["raw_p99_us"] = Percentile(raw, 0.99);
    state.counters["median_ratio"] = Percentile(layer, 0.5) / Percentile(raw, 0.5);
  }
}
// One iteration already holds all trips of both sides, and another would merely overwrite the
// counters. The millisecond unit applies to the whole iteration, not to the counters.
BENCHMARK(BM_EnetRoundTripLayerVersusRaw)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
