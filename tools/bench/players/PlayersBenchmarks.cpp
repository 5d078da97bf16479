// HostPlayers/N: N players (the autoplayed host player and N - 1 computer players) run on a walled
// 30 x 20 arena, painting its ground, at dt 1/60, null renderer, after 10 s of warm-up; wall time per
// frame over 60 simulated seconds, split by the scoped timers into the player code (hooks, reactions,
// routines, look, input), the physics step and the painting path, in µs per simulated second.
// Steering/<type>: one steering decision with six players and three balls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/ai/PlayerAISteering.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/engine/core/ScopedTimer.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "utility/pool/PoolableObject.h"
#include "systems/ai/PlayerAIModule.h"
#include "tests/support/PlayerArenaWorld.h"

namespace {

using gameplay::PlayerController;

constexpr double kDt = 1.0 / 60.0;

std::vector<PlayerController*> Populate(testsupport::PlayerArenaWorld& arena, int players) {
  // The ground's 30 x 20 lattice under the floor: the players paint it.
  arena.Host().Do([&] { arena.Host().Ground().GenerateOrReset({30, 20}); });
  std::vector<PlayerController*> all{arena.Local()};
  for (int seat = 1; seat < players; ++seat) all.push_back(arena.CreateComputer(seat));
  for (std::size_t i = 0; i < all.size(); ++i) arena.Release(*all[i], {static_cast<float>(i) * 4.0f - 10.0f, 0.05f, 0.0f});
  return all;
}

// What one timed scope costs by itself (two clock reads and the bookkeeping), in seconds.
double TimerOverhead() {
  engine::TimerSlot& probe = engine::TimerSlot::Named("bench.probe");
  engine::TimerSlot& outer = engine::TimerSlot::Named("bench.outer");
  constexpr int kScopes = 200000;
  engine::ScopedTimer::Enabled() = true;
  {
    engine::ScopedTimer around(outer);
    for (int i = 0; i < kScopes; ++i) engine::ScopedTimer t(probe);
  }
  engine::ScopedTimer::Enabled() = false;
  return outer.totalSeconds / kScopes;
}

// Self time of a slot in µs per simulated second over `seconds` simulated seconds, less the timers' own
// cost: most player hooks are shorter than the two clock reads around them.
double SlotMicros(const std::string& name, double seconds, double overhead) {
  const engine::TimerSlot& slot = engine::TimerSlot::Named(name);
  return std::max(0.0, slot.selfSeconds - overhead * static_cast<double>(slot.count)) * 1e6 / seconds;
}

void HostPlayers(benchmark::State& state) {
  engine::LogCapture quiet{engine::LogCapture::Stderr::Silence};
  const int players = static_cast<int>(state.range(0));
  // The player code of the runs so far, by player count: the cost of each added player.
  static std::map<int, double> playerCodeByCount;
  for (auto _ : state) {
    testsupport::PlayerArenaWorld arena({.autoplay = true});
    Populate(arena, players);
    for (int f = 0; f < 600; ++f) arena.Step(kDt);
    std::vector<double> frames;
    frames.reserve(3600);
    const bool timed = state.range(1) != 0;
    const double overhead = timed ? TimerOverhead() : 0.0;
    engine::TimerSlot::ResetAll();
    engine::ScopedTimer::Enabled() = timed;
    for (int f = 0; f < 3600; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      arena.Step(kDt);
      frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    engine::ScopedTimer::Enabled() = false;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double v : frames) sum += v;
    const auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    state.counters["us_per_frame_mean"] = sum / static_cast<double>(frames.size());
    state.counters["us_per_frame_p50"] = at(0.50);
    state.counters["us_per_frame_p95"] = at(0.95);
    state.counters["us_per_frame_p99"] = at(0.99);
    state.counters["us_per_sim_second"] = sum / 60.0;
    state.counters["sim_seconds_per_wall_second"] = 60.0 / (sum / 1e6);
    if (!timed) continue;
    const double hooks = SlotMicros("player.hooks", 60.0, overhead);
    const double reactions = SlotMicros("player.reactions", 60.0, overhead);
    const double routines = SlotMicros("player.routines", 60.0, overhead);
    const double look = SlotMicros("player.look", 60.0, overhead);
    const double input = SlotMicros("player.input", 60.0, overhead);
    const double playerCode = hooks + reactions + routines + look + input;
    state.counters["player_hooks_us_per_sim_s"] = hooks;
    state.counters["player_reactions_us_per_sim_s"] = reactions;
    state.counters["player_routines_us_per_sim_s"] = routines;
    state.counters["player_look_us_per_sim_s"] = look;
    state.counters["player_input_us_per_sim_s"] = input;
    state.counters["player_code_us_per_sim_s"] = playerCode;
    state.counters["physics_step_us_per_sim_s"] = SlotMicros("physics.step", 60.0, overhead);
    state.counters["paint_us_per_sim_s"] = SlotMicros("ground.paint", 60.0, overhead);
    state.counters["timer_overhead_ns"] = overhead * 1e9;
    // With the timers' own cost left in: an upper bound.
    double raw = 0.0;
    for (const char* slot : {"player.hooks", "player.reactions", "player.routines", "player.look", "player.input"}) {
      raw += SlotMicros(slot, 60.0, 0.0);
    }
    state.counters["player_code_raw_us_per_sim_s"] = raw;
    playerCodeByCount[players] = playerCode;
    if (players > 1 && playerCodeByCount.count(1) != 0) {
      state.counters["player_code_us_per_added_player"] = (playerCode - playerCodeByCount[1]) / (players - 1);
    }
  }
}
// The second argument turns the scoped timers on; the untimed runs give the frame figures.
BENCHMARK(HostPlayers)
    ->ArgsProduct({{1, 2, 4, 6}, {0, 1}})
    ->ArgNames({"players", "timed"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void Steering(benchmark::State& state) {
  engine::LogCapture quiet{engine::LogCapture::Stderr::Silence};
  const auto type = static_cast<systems::AIType>(state.range(0));
  testsupport::PlayerArenaWorld arena({});
  const std::vector<PlayerController*> all = Populate(arena, 6);
  arena.Step(kDt);
  auto* module = arena.Host().Do([] { return engine::DataAsset::Create<systems::PlayerAIModule>(); });
  module->aiWeight = {type};
  // Three balls out on the arena, on a rules object of their own (the arena's rules are scripted).
  auto* rules = arena.Host().Do([] { return engine::DataAsset::Create<gameplay::MainGamePlayData>(); });
  arena.Host().Do([&] {
    for (int i = 0; i < 3; ++i) {
      engine::Node* ball = engine::Node::Create("Ball");
      ball->GetTransform().SetPosition({static_cast<float>(i) * 5.0f - 5.0f, 0.5f, 3.0f});
      rules->balls.emplace_back(ball->AddComponent<utility::PoolableObject>());
    }
  });
  gameplay::PlayerAISteering steering;
  steering.gamePlayData = rules;
  steering.runtimePlayerSystem = &arena.Host().Registry();
  steering.randomBlock = [] { return std::optional<engine::Vec3>(engine::Vec3(3, 0, 4)); };
  arena.Host().Do([&] {
    for (auto _ : state) benchmark::DoNotOptimize(steering.GetAIResult(module, *all[1]));
  });
  state.SetLabel(std::string(*systems::EnumName(type)));
}
BENCHMARK(Steering)->DenseRange(0, 3)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
