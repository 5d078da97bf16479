// Physics step cost: six players over the grid, a growing reset sphere, and adding the grid's cells; the
// Lattice variants use one TriggerGrid instead of a Bullet trigger per cell.
// Back end: Bullet 3.24, single precision. Each step timed is PhysicsWorld::Step (sync, simulation step,
// event dispatch); counters give the mean, the 95th percentile and the maximum in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/GridCell.h"
#include "platform/physics/SphereCollider.h"
#include "tools/bench/physics/PhysicsArena.h"

namespace tools {
namespace {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void Report(benchmark::State& state, std::vector<double> samples) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double s : samples) sum += s;
  state.counters["mean_us"] = sum / static_cast<double>(samples.size());
  state.counters["p95_us"] = samples[static_cast<std::size_t>(0.95 * static_cast<double>(samples.size() - 1))];
  state.counters["max_us"] = samples.back();
}

// Counts the cell begins a painter receives, as the game's painters react to them.
class CellCounter : public engine::Cloneable<CellCounter, engine::Behaviour>, public physics::ContactListener {
 public:
  void OnGridCellBegin(const physics::GridCell& /*cell*/) override { ++begins; }
  long long begins = 0;
};

void AddGrid(PhysicsArena& arena, int x, int y, bool lattice) {
  if (lattice) {
    arena.AddLattice(x, y);
  } else {
    arena.AddCells(x, y);
  }
}

// Six players running inside the walls over an X x Y grid; one iteration is one step.
void RunPlayersOverGrid(benchmark::State& state, bool lattice) {
  const int x = static_cast<int>(state.range(0));
  const int y = static_cast<int>(state.range(1));
  PhysicsArena arena;
  arena.AddGround(x, y);
  AddGrid(arena, x, y, lattice);
  arena.AddWalls(x, y);
  arena.AddPlayers(6, x, y);
  for (int i = 0; i < 100; ++i) {  // land and spread out first
    arena.DrivePlayers();
    arena.Step();
  }
  std::vector<double> samples;
  for (auto _ : state) {
    arena.DrivePlayers();
    const Clock::time_point start = Clock::now();
    arena.Step();
    samples.push_back(MicrosecondsSince(start));
  }
  Report(state, samples);
  state.counters["pairs"] = static_cast<double>(arena.World().ActivePairCount());
}

void PlayersOverGrid(benchmark::State& state) { RunPlayersOverGrid(state, false); }
void LatticePlayersOverGrid(benchmark::State& state) { RunPlayersOverGrid(state, true); }

// A kinematic trigger sphere growing from 0 to max(X, Y) * 0.725 over 100 steps (out-cubic), as the
// clean-up's reset ball does. One iteration is the whole growth.
void RunResetSphere(benchmark::State& state, bool lattice) {
  const int x = static_cast<int>(state.range(0));
  const int y = static_cast<int>(state.range(1));
  PhysicsArena arena;
  arena.AddGround(x, y);
  AddGrid(arena, x, y, lattice);
  engine::Node* ball = engine::Node::Create("ResetBall");
  ball->GetTransform().SetPosition({0, 1, 0});
  auto* sphere = ball->AddComponent<physics::SphereCollider>();
  sphere->SetIsTrigger(true);
  ball->AddComponent<physics::RigidBody>()->SetIsKinematic(true);
  auto* counter = ball->AddComponent<CellCounter>();
  const float largest = static_cast<float>(std::max(x, y)) * 0.725f;
  std::vector<double> samples;
  double pairs = 0;
  for (auto _ : state) {
    for (int k = 0; k <= 100; ++k) {
      const float t = static_cast<float>(k) / 100.0f;
      sphere->SetRadius(largest * (1.0f - std::pow(1.0f - t, 3.0f)));
      const Clock::time_point start = Clock::now();
      arena.Step();
      samples.push_back(MicrosecondsSince(start));
    }
    pairs = static_cast<double>(arena.World().ActivePairCount());
    state.PauseTiming();
    sphere->SetRadius(0.0f);
    arena.Step();
    state.ResumeTiming();
  }
  Report(state, samples);
  state.counters["pairs_at_end"] = pairs;
  state.counters["cell_begins"] = static_cast<double>(counter->begins) / static_cast<double>(state.iterations());
}

void ResetSphere(benchmark::State& state) { RunResetSphere(state, false); }
void LatticeResetSphere(benchmark::State& state) { RunResetSphere(state, true); }

// Creating the X x Y cells and bringing them into the simulation.
void AddGridCells(benchmark::State& state) {
  const int x = static_cast<int>(state.range(0));
  const int y = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    {
      PhysicsArena arena;
      state.ResumeTiming();
      arena.AddCells(x, y);
      arena.World().SyncTransforms();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

BENCHMARK(PlayersOverGrid)->Args({20, 30})->Args({100, 100})->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResetSphere)->Args({20, 30})->Args({100, 100})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(LatticePlayersOverGrid)->Args({20, 30})->Args({100, 100})->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LatticeResetSphere)->Args({20, 30})->Args({100, 100})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(AddGridCells)->Args({20, 30})->Args({100, 100})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tools
