// Renderer benchmarks. Frame times are measured one frame at a time (CPU submit plus glFinish) so that
// the mean, median and 95th percentile can be reported; the context names the GL renderer and version,
// the cores and LP_NUM_THREADS, since llvmpipe's numbers mean little without them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/math/Vec4.h"
#include "platform/render/compute/ComputeInvocation.h"
#include "platform/render/compute/ComputeProgram.h"
#include "platform/render/compute/ComputeSupport.h"
#include "platform/render/compute/StructuredBuffer.h"
#include "platform/render/device/NullDevice.h"
#include "platform/render/frame/ParticleModule.h"
#include "platform/render/frame/RenderModule.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/gl/GlDevice.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/RenderTestScene.h"

#ifndef MURLO_BENCH_BUILD
// Keeps the file compiling when the build passes no value. A definition from outside must be a
// string literal, as main hands it to AddCustomContext.
#define MURLO_BENCH_BUILD "unknown"
#endif

namespace {

using render::RenderWorld;

// A headless engine with the renderer's modules on the given back end.
struct BenchWorld {
  // The order of these three matters: the engine is built on the platform and the scope on the
  // engine, and destruction runs the other way round.
  engine::HeadlessPlatform platform{1.7e9};
  engine::Engine engine{engine::EngineConfig{}, platform};
  engine::EngineScope scope{engine};
  // Not owned: the render world takes the back end, and this pointer stays for the calls to
  // Finish.
  render::RenderDevice* device = nullptr;

  explicit BenchWorld(std::unique_ptr<render::RenderDevice> backEnd) {
    engine.AddModule(std::make_unique<render::ParticleModule>());
    engine.AddModule(std::make_unique<render::RenderModule>());
    // Must be read before the move below, which leaves backEnd null.
    device = backEnd.get();
    RenderWorld::Of(engine).UseDevice(std::move(backEnd));
  }
  // Runs before any member is destroyed, so the modules shut down while the scope and the platform
  // still exist.
  ~BenchWorld() { engine.Shutdown(); }
};

// Returns null when no context can be made and prints the reason; the callers then skip their
// benchmark instead of failing the whole run.
std::unique_ptr<render::RenderDevice> Egl(engine::Vec2Int size) {
  std::string error;
  auto device = render::GlDevice::CreateHeadless(size, error);
  if (device == nullptr) std::fprintf(stderr, "EGL: %s\n", error.c_str());
  return device;
}

// Takes its own copy of the samples because it sorts them. With no samples it returns early,
// before the division and the indexing.
void Report(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  state.counters["frames"] = static_cast<double>(ms.size());
  state.counters["mean_ms"] = sum / static_cast<double>(ms.size());
  // For an even count this is the upper of the two middle samples: index 150 of 300.
  state.counters["median_ms"] = ms[ms.size() / 2];
  // With 300 samples the index is 285, so 14 slower frames lie above it. The min keeps the index
  // on the last sample at most.
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, static_cast<std::size_t>(static_cast<double>(ms.size()) * 0.95))];
}

// Runs the same scene on either back end at the same size, so the null figure shows what a frame
// costs without GL. The world must exist before Build, which is given no engine and relies on the
// current one.
void SceneFrames(benchmark::State& state, bool gl) {
  std::unique_ptr<render::RenderDevice> device = gl ? Egl({1280, 720}) : std::make_unique<render::NullDevice>(engine::Vec2Int(1280, 720));
  if (device == nullptr) {
    state.SkipWithError("no EGL context");
    return;
  }
  BenchWorld world(std::move(device));
  testsupport::RenderTestScene::Build();
  for (int i = 0; i < 10; ++i) world.engine.Step(1.0 / 60.0);  // warm caches, programs and buffers
  // Waits for the warm-up's queued GL work, which would otherwise be charged to the first measured
  // frame.
  world.device->Finish();
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.engine.Step(1.0 / 60.0);
    // Inside the timed span, because GL may return from its calls before the drawing is done;
    // without it only the submission would be measured.
    world.device->Finish();
    // The clock is read before push_back stores the sample, so growth of the vector stays out of
    // the frame times.
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Report(state, std::move(ms));
}

void BM_TestSceneFrame_Egl1280x720(benchmark::State& state) { SceneFrames(state, true); }
void BM_TestSceneFrame_Null1280x720(benchmark::State& state) { SceneFrames(state, false); }

// 10^4 SetPixel over a 100 × 100 Rgba8 texture, then Upload (sent to the GPU on GL).
void TextureUpdate(benchmark::State& state, bool gl) {
  // The surface can be small, as the loop only changes and uploads a texture and steps no frames.
  std::unique_ptr<render::RenderDevice> device = gl ? Egl({64, 64}) : std::make_unique<render::NullDevice>();
  if (device == nullptr) {
    state.SkipWithError("no EGL context");
    return;
  }
  BenchWorld world(std::move(device));
  render::Texture texture(100, 100);
  // A first upload outside the loop keeps any one-time set-up out of the timing.
  texture.Upload();
  int frame = 0;
  for (auto _ : state) {
    for (int y = 0; y < 100; ++y) {
      // Red moves by one step per frame, so each upload carries new pixels. At frame 200, x = 60
      // gives 260 % 256 = 4, a red of 4/255.
      for (int x = 0; x < 100; ++x) texture.SetPixel(x, y, engine::Color(static_cast<float>((x + frame) % 256) / 255.0f, 0.5f, 0.25f, 1.0f));
    }
    texture.Upload();
    world.device->Finish();
    ++frame;
  }
}

void BM_CpuTextureUpdate100x100_Null(benchmark::State& state) { TextureUpdate(state, false); }
void BM_CpuTextureUpdate100x100_GlUpload(benchmark::State& state) { TextureUpdate(state, true); }

// The GPU side of the dispatch benchmark, with the same logic as KernelCpu; a change to one must
// be made in the other or the two timings no longer compare. A cell with y above 0.5 sets green
// and blue to 1, otherwise the previous green fades, for example from 1.0 to 0.98 with a fade of
// 0.02, and stops at 0.
const char* const kKernel = R"(#version 430
layout(local_size_x = 8, local_size_y = 8) in;
layout(rgba8) uniform image2D Result;
layout(std430) buffer colors { vec4 colorData[]; };
uniform float fade;
uniform int width;
uniform int height;
void main() {
  ivec2 id = ivec2(gl_GlobalInvocationID.xy);
  if (id.x >= width || id.y >= height) return;
  vec4 cell = colorData[id.x + id.y * width];
  vec4 previous = imageLoad(Result, id);
  float flash = cell.y > 0.5 ? 1.0 : max(previous.g - fade, 0.0);
  imageStore(Result, id, vec4(cell.x, flash, flash, 0.0));
}
)";

// Handles a single invocation and looks up its uniforms, buffer and image by name, so the strings
// must match both the GLSL names and those set in Dispatch.
void KernelCpu(render::ComputeInvocation& in) {
  const engine::Vec3Int id = in.GlobalId();
  const int width = in.Int("width"), height = in.Int("height");
  // The groups cover 104 × 104 ids for a 100 × 100 grid. Without this check id (100, 0) would read
  // cell 100, the start of the next row, and id (0, 100) would read cell 10,000, past the end.
  if (id.x >= width || id.y >= height) return;
  const engine::Vec4 cell = in.Buffer<engine::Vec4>("colors")[static_cast<std::size_t>(id.x + id.y * width)];
  const engine::Vec4 previous = in.ImageLoad("Result", id.x, id.y);
  // The y of previous is the image's green channel, where the last dispatch left its flash.
  const float flash = cell.y > 0.5f ? 1.0f : std::max(previous.y - in.Float("fade"), 0.0f);
  in.ImageStore("Result", id.x, id.y, {cell.x, flash, flash, 0.0f});
}

// Both modes run on a GL device, so the CPU mode also includes what it costs to work on GL
// resources from C++.
void Dispatch(benchmark::State& state, render::ComputeMode mode) {
  std::unique_ptr<render::RenderDevice> device = Egl({64, 64});
  if (device == nullptr) {
    state.SkipWithError("no EGL context");
    return;
  }
  BenchWorld world(std::move(device));
  // Forced before the program is built and used. The setting is static and outlives this world,
  // which is why it goes back to Auto at the end; the early return above comes before it and has
  // nothing to undo.
  render::ComputeSupport::Force(mode);
  std::vector<render::ComputeKernel> kernels;
  // The group size repeats local_size_x and local_size_y of the GLSL source and must change with
  // them. This is the only kernel, hence index 0 in the calls below.
  kernels.push_back({"CSMain", kKernel, {8, 8, 1}, &KernelCpu});
  render::ComputeProgram program(std::move(kernels));
  program.SetFloat("fade", 0.02f);
  program.SetInt("width", 100);
  program.SetInt("height", 100);
  auto target = std::make_shared<render::RenderTarget>(100, 100, 0);
  target->SetRandomWrite(true);
  // 10,000 elements of 16 bytes, the size of a vec4 of floats in std430 and of the four floats in
  // a cell.
  auto buffer = std::make_shared<render::StructuredBuffer>(100 * 100, 16);
  std::vector<engine::Vec4> cells(100 * 100, engine::Vec4(0.5f, 0.0f, 0.0f, 0.0f));
  program.SetTexture(0, "Result", target);
  program.SetBuffer(0, "colors", buffer);
  for (auto _ : state) {
    // Part of the measured work: each iteration hands over all 160,000 bytes of cells before it
    // dispatches.
    buffer->SetData(cells);
    // 100 / 8 rounded up is 13 groups per axis; 12 would reach only 96 columns and rows.
    program.Dispatch(0, 13, 13, 1);
    world.device->Finish();
  }
  render::ComputeSupport::Force(render::ComputeMode::Auto);
}

void BM_ComputeDispatch100x100_Gpu(benchmark::State& state) { Dispatch(state, render::ComputeMode::Gpu); }
void BM_ComputeDispatch100x100_CpuPathOnGl(benchmark::State& state) { Dispatch(state, render::ComputeMode::Cpu); }

// Opens a small context just to read its names and drops it on return, before the benchmarks
// create their own. A failure becomes text in the report, so the null benchmarks can still run.
std::string GlContext() {
  std::string error;
  auto device = render::GlDevice::CreateHeadless({16, 16}, error);
  if (device == nullptr) return "none: " + error;
  return device->RendererName() + " | " + device->VersionName();
}

}  // namespace

// A fixed count gives the percentiles the same number of samples in each run, instead of one the
// library picks from the speed.
BENCHMARK(BM_TestSceneFrame_Egl1280x720)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestSceneFrame_Null1280x720)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuTextureUpdate100x100_Null)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CpuTextureUpdate100x100_GlUpload)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeDispatch100x100_Gpu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeDispatch100x100_CpuPathOnGl)->Unit(benchmark::kMicrosecond);

// The context lines are added before the benchmarks run, so that they appear in the report's
// header.
int main(int argc, char** argv) {
  const char* lpThreads = std::getenv("LP_NUM_THREADS");
  benchmark::AddCustomContext("gl", GlContext());
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  // getenv returns null for an unset variable, which must not reach a std::string.
  benchmark::AddCustomContext("LP_NUM_THREADS", lpThreads != nullptr ? lpThreads : "unset (llvmpipe: one per core)");
  benchmark::AddCustomContext("build", MURLO_BENCH_BUILD);
#ifndef __OPTIMIZE__
  benchmark::AddCustomContext("warning", "built without optimisation; numbers are not representative");
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
