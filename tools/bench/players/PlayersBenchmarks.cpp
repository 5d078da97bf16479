// HostPlayers/N: N players (the autoplayed host player and N - 1 computer players) run on a walled
// 30 x 20 arena, painting its ground, at dt 1/60, null renderer, after 10 s of warm-up; wall time per frame over 60 simulated
// seconds. Steering/<type>: one steering decision with six players and three balls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "gameplay/ground/GroundBlockController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/ai/PlayerAISteering.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/engine/scene/Transform.h"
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

void HostPlayers(benchmark::State& state) {
  engine::LogCapture quiet{engine::LogCapture::Stderr::Silence};
  const int players = static_cast<int>(state.range(0));
  for (auto _ : state) {
    testsupport::PlayerArenaWorld arena({.autoplay = true});
    Populate(arena, players);
    for (int f = 0; f < 600; ++f) arena.Step(kDt);
    std::vector<double> frames;
    frames.reserve(3600);
    for (int f = 0; f < 3600; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      arena.Step(kDt);
      frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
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
  }
}
BENCHMARK(HostPlayers)->Arg(1)->Arg(2)->Arg(4)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

void Steering(benchmark::State& state) {
  engine::LogCapture quiet{engine::LogCapture::Stderr::Silence};
  const auto type = static_cast<systems::AIType>(state.range(0));
  testsupport::PlayerArenaWorld arena({});
  const std::vector<PlayerController*> all = Populate(arena, 6);
  arena.Step(kDt);
  auto* module = arena.Host().Do([] { return engine::DataAsset::Create<systems::PlayerAIModule>(); });
  module->aiWeight = {type};
  gameplay::PlayerAISteering steering;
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
