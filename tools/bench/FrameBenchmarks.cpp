// Frame cost against the number of behaviours, and the peak memory of the largest case.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>

#include "tools/bench/AllHooksBehaviour.h"
#include "tools/bench/BenchEngine.h"
#include "tools/bench/BenchmarkSuites.h"
#include "tools/bench/EmptyFrameBehaviour.h"
#include "tools/bench/ProcessMemory.h"

namespace tools {
namespace {

// Time per Step at kFrameDt. Items are frames: at 1/60 s a frame holds 0 or 1 fixed steps.
template <class T>
void FrameCost(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  BenchEngine bench;
  bench.AddBehaviours<T>(count);
  bench.StepFrames(2);  // OnStart runs here, not in the timed frames
  const double startTime = bench.Engine().time;

  for (auto _ : state) bench.Step();

  const auto frames = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  const double steps = std::floor((bench.Engine().time - startTime) / bench.Engine().fixedDeltaTime + 1e-6);
  state.counters["physics_per_frame"] = steps / frames;
  if (count > 0) {
    // Seconds per behaviour per frame.
    state.counters["per_behaviour"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}

// Builds the scene, runs a second of frames, then reads the process's peak resident size. The peak is
// lowered to the current size first where the kernel allows it, so the figure is this case's.
void PeakRss(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    const bool reset = ResetPeakRss();
    const long before = ReadStatusKb("VmRSS");
    long peak = -1;
    {
      BenchEngine bench;
      bench.AddBehaviours<AllHooksBehaviour>(count);
      bench.StepFrames(60);
      peak = ReadStatusKb("VmHWM");
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peak);
    state.counters["rss_before_kb"] = static_cast<double>(before);
    state.counters["bytes_per_behaviour"] = static_cast<double>(peak - before) * 1024.0 / static_cast<double>(count);
    state.counters["peak_was_reset"] = reset ? 1.0 : 0.0;
  }
}

}  // namespace

// Once only, even under --benchmark_repetitions: a peak is read, not averaged.
void RegisterMemoryBenchmarks() {
  benchmark::RegisterBenchmark("BM_PeakRss", PeakRss)
      ->Arg(10000)
      ->Iterations(1)
      ->Repetitions(1)
      ->Unit(benchmark::kMillisecond);
}

void RegisterFrameBenchmarks() {
  benchmark::RegisterBenchmark("BM_FrameOnFrameOnly", FrameCost<EmptyFrameBehaviour>)->Arg(0)->Arg(1000)->Arg(10000);
  benchmark::RegisterBenchmark("BM_FrameThreeHooks", FrameCost<AllHooksBehaviour>)->Arg(0)->Arg(1000)->Arg(10000);
}

}  // namespace tools
