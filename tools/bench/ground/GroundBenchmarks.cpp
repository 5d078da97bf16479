// Ground costs on the host, in release builds: a hit from HitGround through the broadcast and the host's
// own handler to the tallies (alone, and with five in-memory guests); a count; the clean-up sweep per
// physics step (lattice, HitGround, messages and their application); the colour texture's fills on
// 100 x 100; and building the grid. Counters give the mean, the 95th percentile and the maximum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "content/arena/ArenaLayers.h"
#include "gameplay/ground/GroundBlockView.h"
#include "gameplay/ground/GroundColorTexture.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/TriggerGrid.h"
#include "platform/render/compute/ComputeSupport.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/gl/GlDevice.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "tools/bench/ground/GroundBenchPeer.h"
#include "utility/time/GlobalTimer.h"

namespace tools {
namespace {

using Clock = std::chrono::steady_clock;
using gameplay::GroundBlockController;
using systems::ColorType;
using systems::DyeLayer;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void Report(benchmark::State& state, std::vector<double> samples, const char* unit = "us") {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double s : samples) sum += s;
  const std::string u(unit);
  state.counters["mean_" + u] = sum / static_cast<double>(samples.size());
  state.counters["p95_" + u] = samples[static_cast<std::size_t>(0.95 * static_cast<double>(samples.size() - 1))];
  state.counters["max_" + u] = samples.back();
}

// 1,000 hits on distinct cells, then the host's frame that applies them; ns per hit. With guests, the
// guests' frames are timed apart.
void HitAndScoreUpdate(benchmark::State& state) {
  const int guests = static_cast<int>(state.range(0));
  auto peers = GroundBenchPeer::Session(guests);
  for (auto& p : peers) {
    engine::EngineScope scope(p->Engine());
    p->Ground().GenerateOrReset({100, 100});
  }
  GroundBlockController& host = peers[0]->Ground();
  std::vector<double> hostNs, guestNs;
  constexpr int kHits = 1000;
  int round = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    {
      engine::EngineScope scope(peers[0]->Engine());
      for (int k = 0; k < kHits; ++k) {
        const int cell = (k * 7919 + round * 1013) % 10000;
        host.HitGround(physics::GridCell{host.Lattice(), cell % 100, cell / 100}, 0,
                       static_cast<ColorType>((k + round) % 5), DyeLayer::Player);
      }
      peers[0]->Step();
    }
    hostNs.push_back(MicrosecondsSince(start) * 1000.0 / kHits);
    for (std::size_t g = 1; g < peers.size(); ++g) {
      const Clock::time_point guestStart = Clock::now();
      peers[g]->Step();
      guestNs.push_back(MicrosecondsSince(guestStart) * 1000.0 / kHits);
    }
    ++round;
  }
  Report(state, hostNs, "host_ns");
  if (!guestNs.empty()) Report(state, guestNs, "guest_ns");
  state.counters["cells_yellow"] = host.Grid().CellsOf(0);
}

// One count and its broadcast on the host.
void CalculateScore(benchmark::State& state) {
  auto peers = GroundBenchPeer::Session(0);
  engine::EngineScope scope(peers[0]->Engine());
  GroundBlockController& host = peers[0]->Ground();
  host.GenerateOrReset({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  std::vector<double> samples;
  int k = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    host.CalculateScore(true);
    samples.push_back(MicrosecondsSince(start) * 1000.0);
    if (++k % 64 == 0) peers[0]->Step();  // deliver, so the queue stays small
  }
  Report(state, samples, "ns");
}

// The clean-up sweep over a fully painted grid on the host, as the match runs it: CleanUp() spawns the
// reset ball, whose radius grows out-cubic to max(X, Y) * 0.725 over 2 s. Each host frame of 0.02 s is
// one physics step, with the lattice, the resets' HitGround and broadcasts, and the local application
// of the previous step's hits.
void Sweep(benchmark::State& state) {
  const int x = static_cast<int>(state.range(0));
  const int y = static_cast<int>(state.range(1));
  auto peers = GroundBenchPeer::Session(0);
  GroundBenchPeer& peer = *peers[0];
  engine::EngineScope scope(peer.Engine());
  GroundBlockController& host = peer.Ground();
  host.standaloneMode.dyeLayer = DyeLayer::All;
  host.GenerateOrReset({x, y});
  // The game clock exists from start-up in the game.
  (void)utility::GlobalTimer::deltaTime();
  std::vector<double> samples;
  std::ptrdiff_t firstSweepSteps = 0;
  double resetCells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < x; ++i) {
      for (int j = 0; j < y; ++j) host.DoHitGroundImpl(i, j, 0, ColorType::Blue, DyeLayer::Player);
    }
    engine::RoutineHandle sweep = host.StartRoutine(host.CleanUp());
    state.ResumeTiming();
    while (sweep.Running()) {
      const Clock::time_point start = Clock::now();
      peer.Step();
      samples.push_back(MicrosecondsSince(start));
    }
    peer.Step();  // the last step's hits
    if (firstSweepSteps == 0) firstSweepSteps = static_cast<std::ptrdiff_t>(samples.size());
    resetCells = static_cast<double>(x * y - host.Grid().CellsOf(1));
  }
  // The first sweep of a run also pays for what is made once (the pooled ball's first use, the tween
  // manager, first allocations); the later ones are the steady cost.
  state.counters["first_sweep_max_us"] = *std::max_element(samples.begin(), samples.begin() + firstSweepSteps);
  samples.erase(samples.begin(), samples.begin() + firstSweepSteps);
  Report(state, samples);
  state.counters["cells_reset"] = resetCells;
  state.counters["steps"] = static_cast<double>(firstSweepSteps);
}

// The processor fill on 100 x 100: one write, and amortised over its three frames.
void TextureProcessor(benchmark::State& state) {
  auto peers = GroundBenchPeer::Session(0);
  engine::EngineScope scope(peers[0]->Engine());
  GroundBlockController& host = peers[0]->Ground();
  host.texturePath = gameplay::GroundTexturePath::Processor;
  host.GenerateOrReset({100, 100});
  std::vector<double> writes;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    host.Texture().FillProcessor(host.Grid(), 0, 1.0f / 60.0f);
    writes.push_back(MicrosecondsSince(start));
  }
  Report(state, writes, "write_us");
  double sum = 0;
  for (double w : writes) sum += w;
  state.counters["amortised_frame_us"] = sum / static_cast<double>(writes.size()) / 3.0;
}

// The compute fill on 100 x 100 per frame: its kernel in C++ (the null back end has no GPU), or on the
// GPU through EGL (llvmpipe here), the frame's dispatch flushed by reading one texel back.
void TextureCompute(benchmark::State& state) {
  const bool gpu = state.range(0) != 0;
  auto peers = GroundBenchPeer::Session(0);
  engine::EngineScope scope(peers[0]->Engine());
  if (gpu) {
    std::string error;
    auto device = render::GlDevice::CreateHeadless({64, 64}, error);
    if (device == nullptr) {
      state.SkipWithError(("EGL: " + error).c_str());
      return;
    }
    render::RenderWorld::Of(peers[0]->Engine()).UseDevice(std::move(device));
    render::ComputeSupport::Force(render::ComputeMode::Gpu);
  } else {
    render::ComputeSupport::Force(render::ComputeMode::Cpu);
  }
  GroundBlockController& host = peers[0]->Ground();
  host.texturePath = gameplay::GroundTexturePath::Compute;
  host.GenerateOrReset({100, 100});
  std::vector<double> frames;
  render::Texture probe(1, 1);
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    host.Texture().FillCompute(host.Grid(), 1.0f / 60.0f);
    if (gpu) {
      render::RenderTarget::SetCurrent(host.Texture().ComputeTarget());
      probe.ReadBack({0, 0, 1, 1}, 0, 0);
      render::RenderTarget::SetCurrent(nullptr);
    }
    frames.push_back(MicrosecondsSince(start));
  }
  Report(state, frames, "frame_us");
  state.counters["gpu"] = host.Texture().LastRanOnGpu() ? 1 : 0;
  render::ComputeSupport::Force(render::ComputeMode::Auto);
}

// Building the grid (cells, merged tiles, lattice, textures, ground collider) at a new size.
void GenerateGrid(benchmark::State& state) {
  auto peers = GroundBenchPeer::Session(0);
  engine::EngineScope scope(peers[0]->Engine());
  GroundBlockController& host = peers[0]->Ground();
  std::vector<double> samples;
  bool flip = false;
  for (auto _ : state) {
    const engine::Vec2Int size{static_cast<int>(state.range(0)) + (flip ? 1 : 0), static_cast<int>(state.range(1))};
    flip = !flip;
    const Clock::time_point start = Clock::now();
    host.GenerateOrReset(size);
    samples.push_back(MicrosecondsSince(start) / 1000.0);
    state.PauseTiming();
    peers[0]->Step();  // the old cells go at the end of the frame
    state.ResumeTiming();
  }
  Report(state, samples, "ms");
}

BENCHMARK(HitAndScoreUpdate)->Arg(0)->Arg(5)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(CalculateScore)->Args({20, 30})->Args({100, 100})->Iterations(20000)->Unit(benchmark::kNanosecond);
BENCHMARK(Sweep)->Args({20, 30})->Args({100, 100})->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(TextureProcessor)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextureCompute)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateGrid)->Args({20, 30})->Args({100, 100})->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tools
