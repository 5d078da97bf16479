// Round trip of a 16-byte channel-0 message (guest -> host -> guest) through the development relay and
// over a direct ENet link, both on loopback; and the relay's forwarding rate for a host and five guests
// exchanging 100-byte messages, counted at the relay.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/WishModeMessage.h"
#include "platform/engine/core/Log.h"
#include "platform/net/session/NetConnection.h"
#include "relay/protocol/OpCodes.h"
#include "tests/support/RelayTestSession.h"

namespace {

using gameplay::WishModeMessage;
using testsupport::RelayTestPeer;
using testsupport::RelayTestSession;

// 16 bytes on the wire: id (2), text length (2), 8 text bytes, player index (4).
WishModeMessage Message16(int value) { return WishModeMessage{std::string(8, 'r'), value}; }
// 100 bytes: id (2), length (2), 92 text bytes, index (4).
WishModeMessage Message100(int value) { return WishModeMessage{std::string(92, 'x'), value}; }

// Stands up a relay session over ENet with one host and the given number of guests, and steps it
// until everyone is connected. Each wait is chained with ok &&, so after the first failure the
// later waits are skipped and ok stays false. Callers must check ok before they use the host or
// the guests.
struct Room {
  explicit Room(tools::OfferPolicy offer, int guests) : session(testsupport::RelayLink::Enet, Settings(offer)) {
    engine::Log::SetStderrEnabled(false);
    const bool direct = offer != tools::OfferPolicy::None;
    host = &session.AddHost(direct);
    for (int i = 0; i < guests; ++i) this->guests.push_back(&session.AddGuest(direct));
    ok = session.Authenticate();
    // The host starts first because a guest can only join with the server id, which the relay link
    // fills in while the session is stepped.
    host->StartHost();
    ok = ok && session.StepUntil([&] { return !host->Vtr().serverId.empty(); });
    for (RelayTestPeer* g : this->guests) {
      g->StartClient(host->Vtr().serverId);
      ok = ok && session.StepUntil([&] { return g->Client().Connected(); });
    }
    // Here guests is the constructor's parameter, not the vector. The host's server expects one
    // connection more than that, so 6 for five guests.
    ok = ok && session.StepUntil([&] { return host->Server().ConnectionCount() == 1 + guests; });
  }
  // Static, because the constructor calls it to build session, before the other members are
  // initialised.
  static tools::RelayServerSettings Settings(tools::OfferPolicy offer) {
    auto settings = RelayTestSession::Defaults();
    settings.offer = offer;
    return settings;
  }

  // Declared first so that it is destroyed last: host and guests only point at peers that the
  // session handed out.
  RelayTestSession session;
  RelayTestPeer* host = nullptr;
  std::vector<RelayTestPeer*> guests;
  bool ok = false;
};

// Keeps one message in flight: the guest sends a number, the host's handler returns it in a
// message of the same size, and the iteration ends once the guest's handler has stored that number
// in echoed.
void RoundTrip(benchmark::State& state, tools::OfferPolicy offer) {
  Room room(offer, 1);
  if (!room.ok) {
    state.SkipWithError("the room did not form");
    return;
  }
  RelayTestPeer& host = *room.host;
  RelayTestPeer& guest = *room.guests[0];
  host.Server().RegisterHandler<WishModeMessage>([&](net::NetConnection& from, const WishModeMessage& m) {
    from.Send(Message16(m.playerIndex));
  });
  // The values sent start at 1, so -1 cannot pass for an echo before the first reply arrives.
  int echoed = -1;
  guest.Client().RegisterHandler<WishModeMessage>([&](const WishModeMessage& m) { echoed = m.playerIndex; });
  int value = 0;
  for (auto _ : state) {
    ++value;
    guest.Do([&] { guest.Client().Send(Message16(value)); });
    if (!room.session.StepUntil([&] { return echoed == value; }, 5.0)) {
      // SkipWithError only marks the run as failed; the break is what leaves the loop.
      state.SkipWithError("no echo");
      break;
    }
  }
  // Read from the guest's connection after the loop, so the table shows which path was in use and
  // not just which one was offered.
  state.counters["direct"] = guest.Vtr().DirectConnected() ? 1 : 0;
}

void BM_RoundTripThroughRelay(benchmark::State& state) { RoundTrip(state, tools::OfferPolicy::None); }
void BM_RoundTripDirect(benchmark::State& state) { RoundTrip(state, tools::OfferPolicy::Lan); }

// In each iteration the host sends to all, each of the five guests sends once, and the session
// takes one step. The rate is taken from the relay's own packet log, not from what the members
// receive.
void BM_RelayForwardingSixMembers(benchmark::State& state) {
  Room room(tools::OfferPolicy::None, 5);
  if (!room.ok) {
    state.SkipWithError("the room did not form");
    return;
  }
  room.host->Server().RegisterHandler<WishModeMessage>([](net::NetConnection&, const WishModeMessage&) {});
  for (RelayTestPeer* g : room.guests) g->Client().RegisterHandler<WishModeMessage>([](const WishModeMessage&) {});
  auto& log = room.session.Relay().PacketLog();
  // Drops the packets logged while the room formed, which would otherwise count as forwarded.
  log.Clear();
  long long forwarded = 0;
  int value = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ++value;
    room.host->Do([&] { room.host->Server().SendToAll(Message100(value)); });
    for (RelayTestPeer* g : room.guests) g->Do([&] { g->Client().Send(Message100(value)); });
    room.session.Step();
    // Counted after a single step and then cleared, so a packet the relay logs in a later step is
    // counted in that iteration, and none is counted twice.
    forwarded += static_cast<long long>(log.Count(static_cast<int>(relay::OpCodes::GetData), true));
    log.Clear();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Already divided by the seconds measured here, so it is a plain counter; a rate flag would
  // divide by time again.
  state.counters["forwarded_per_s"] = benchmark::Counter(static_cast<double>(forwarded) / seconds);
  state.counters["forwarded"] = static_cast<double>(forwarded);
}

}  // namespace

// Real time, since a round trip includes waiting that CPU time would leave out.
BENCHMARK(BM_RoundTripThroughRelay)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_RoundTripDirect)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_RelayForwardingSixMembers)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

int main(int argc, char** argv) {
  std::printf("relay_bench build: %s\n", MURLO_BENCH_BUILD);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
