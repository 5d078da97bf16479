// The page framework's per-element costs: request, show, leave and recover through a warm requested
// pool, and one after-frame pass of the routine runner over 1,000 waiting routines, with allocations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/RegisterModules.h"
#include "content/ui/UIRootTemplate.h"
#include "pages/asset/PageSystemSaveData.h"
#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "pages/pool/ViewElementRequestedPool.h"
#include "pages/routine/MicroRoutine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/graphic/Image.h"
#include "tools/bench/utility/AllocationCounter.h"

#ifndef MURLO_BENCH_BUILD
#define MURLO_BENCH_BUILD "unknown"
#endif

namespace {

constexpr int kElements = 300;
constexpr int kRoutines = 1000;

class World {
 public:
  World() : engine_(engine::EngineConfig{}, platform_), scope_(engine_) {
    content::RegisterModules(engine_);
    auto* asset = engine::DataAsset::Create<pages::PageSystemSaveData>();
    asset->globalSetting.ViewControllerObjectPath = "ViewController";
    asset->globalSetting.UIRoot = content::UIRootTemplate::Define();
    engine::Node* node = engine::Node::Create("ViewController");
    node->SetActive(false);
    controller_ = node->AddComponent<pages::ViewController>();
    controller_->pageSystemSaveData = asset;
    node->SetActive(true);
    engine_.Step(1.0 / 60.0);
  }
  ~World() { engine_.Shutdown(); }
  engine::Engine& E() { return engine_; }
  pages::ViewController& Controller() { return *controller_; }

 private:
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  engine::EngineScope scope_;
  pages::ViewController* controller_ = nullptr;
};

pages::ViewElement* RowTemplate() {
  engine::Template* t = engine::Template::Define(
      "bench/Row",
      [](engine::Node& root) {
        root.AddComponent<pages::ViewElement>()->transition = pages::ViewElement::TransitionType::ActiveSwitch;
        root.AddComponent<ui::Image>();
      },
      true);
  return t->Root().GetComponent<pages::ViewElement>();
}

// Request and show 300, take them all back without transitions, recover them at once.
void Round(pages::ViewElementRequestedPool& pool, engine::Transform& root) {
  for (int i = 0; i < kElements; ++i) pool.Request(&root);
  pool.RecoveryAll(true);
  pool.RecoveryQueuedItems();
}

void BM_RequestShowLeaveRecover(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  World world;
  pages::ViewElementRequestedPool pool(RowTemplate());
  engine::Transform& root = *world.Controller().rootCanvasTransform();
  for (int i = 0; i < 3; ++i) {  // warm: the instances, the queues and the runner's lists
    Round(pool, root);
    world.E().Step(1.0 / 60.0);
  }
  double seconds = 0.0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = benchutility::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    Round(pool, root);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += benchutility::AllocationCount() - before;
    state.PauseTiming();
    world.E().Step(1.0 / 60.0);  // ends the recovery routine
    state.ResumeTiming();
  }
  const double elements = static_cast<double>(state.iterations()) * kElements;
  state.counters["us_per_element"] = seconds * 1e6 / elements;
  state.counters["allocs_per_element"] = static_cast<double>(allocations) / elements;
}
BENCHMARK(BM_RequestShowLeaveRecover)->Unit(benchmark::kMillisecond);

engine::Routine Waiting() {
  for (;;) co_await engine::NextFrame{};
}

void BM_MicroPass1000Waiting(benchmark::State& state) {
  pages::MicroRoutine micro([](std::exception_ptr) {});
  std::vector<pages::MicroRoutine::Handle> handles;
  for (int i = 0; i < kRoutines; ++i) handles.push_back(micro.AddRoutine(Waiting()));
  micro.Update();  // warm
  const std::uint64_t before = benchutility::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) micro.Update();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double passes = static_cast<double>(state.iterations());
  state.counters["allocs_per_pass"] = static_cast<double>(benchutility::AllocationCount() - before) / passes;
  state.counters["ns_per_routine"] = seconds * 1e9 / (passes * kRoutines);
}
BENCHMARK(BM_MicroPass1000Waiting);

}  // namespace

int main(int argc, char** argv) {
  benchmark::AddCustomContext("murlo_build", MURLO_BENCH_BUILD);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
