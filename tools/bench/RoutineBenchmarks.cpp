// Cost of resuming routines: under an executor (flat and nested chains) and hosted by the engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/engine/routine/Executor.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "tools/bench/BenchEngine.h"
#include "tools/bench/BenchmarkSuites.h"
#include "tools/bench/RoutineHost.h"

namespace tools {
namespace {

using Clock = std::chrono::steady_clock;

// A chain `depth` coroutines long; only the innermost waits, one frame at a time, forever.
engine::Routine Nested(int depth) {
  if (depth <= 1) {
    for (;;) co_await engine::NextFrame{};
  }
  co_await Nested(depth - 1);
}

double NsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// One Executor::Resume per iteration over `routines` chains of `depth` coroutines.
void ExecutorResume(benchmark::State& state) {
  const auto depth = static_cast<int>(state.range(0));
  const auto routines = state.range(1);
  engine::Executor executor;
  for (std::int64_t i = 0; i < routines; ++i) executor.Add(Nested(depth));
  executor.Resume(kFrameDt);  // runs each chain down to its first wait

  for (auto _ : state) executor.Resume(kFrameDt);

  state.SetItemsProcessed(state.iterations() * routines);
  // Seconds per routine resume.
  state.counters["per_resume"] = benchmark::Counter(
      static_cast<double>(routines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

RoutineHost* AddHost() { return engine::Node::Create("Host")->AddComponent<RoutineHost>(); }

// Frames of an engine whose one host runs `routines` engine routines. The same engine and host without
// routines is timed by hand first; the difference per routine is the cost of one resume.
void EngineRoutines(benchmark::State& state) {
  const auto routines = state.range(0);
  const long long frames = std::max<long long>(state.max_iterations, 100);

  double baselineNs = 0.0;
  {
    BenchEngine baseline;
    AddHost();
    baseline.StepFrames(frames / 10 + 2);
    const Clock::time_point start = Clock::now();
    baseline.StepFrames(frames);
    baselineNs = NsSince(start) / static_cast<double>(frames);
  }

  BenchEngine bench;
  RoutineHost* host = AddHost();
  bench.StepFrames(2);
  for (std::int64_t i = 0; i < routines; ++i) host->StartRoutine(Nested(1));
  bench.Step();

  const Clock::time_point start = Clock::now();
  for (auto _ : state) bench.Step();
  const double frameNs = NsSince(start) / static_cast<double>(state.iterations());

  state.SetItemsProcessed(state.iterations());
  state.counters["frame_ns"] = frameNs;
  state.counters["baseline_frame_ns"] = baselineNs;
  state.counters["ns_per_resume"] = (frameNs - baselineNs) / static_cast<double>(routines);
}

}  // namespace

void RegisterRoutineBenchmarks() {
  benchmark::RegisterBenchmark("BM_ExecutorResume", ExecutorResume)
      ->ArgNames({"depth", "routines"})
      ->ArgsProduct({{1, 4}, {1, 1000}});
  benchmark::RegisterBenchmark("BM_EngineRoutinesOneHost", EngineRoutines)->ArgName("routines")->Arg(1000);
}

}  // namespace tools
