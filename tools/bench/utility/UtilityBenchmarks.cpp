// Warm pools (a hand-out and a return per iteration) and one tween pass over 1,000 live tweens, with
// the allocations each makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTweens.h"
#include "tools/bench/utility/AllocationCounter.h"
#include "utility/pool/ObjectPool.h"
#include "utility/pool/ObjectPoolManager.h"

#ifndef MURLO_BENCH_BUILD
// Used when the build defines no value, so that main still has a string to report.
#define MURLO_BENCH_BUILD "unknown"
#endif

namespace {

// The component the pools work with. PartA and PartB below are empty but distinct types, so a copy
// has more than one component to clone and to switch on and off.
class Item : public engine::Cloneable<Item, utility::PoolableObject> {};
class PartA : public engine::Cloneable<PartA, engine::Behaviour> {};
class PartB : public engine::Cloneable<PartB, engine::Behaviour> {};

// Gives each benchmark call a fresh engine, so pools, nodes and tweens do not carry over from one
// to the next.
class World {
 public:
  World() : engine_(engine::EngineConfig{}, platform_), scope_(engine_) {}
  // Shuts the engine down while the scope and the platform are still alive.
  ~World() { engine_.Shutdown(); }
  engine::Engine& E() { return engine_; }

 private:
  // Declaration order is construction order: the engine needs the platform, and the scope needs
  // the engine.
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  engine::EngineScope scope_;
};

// A node with a pooled object and two other components.
engine::Template* ItemTemplate() {
  return engine::Template::Define("Item", [](engine::Node& root) {
    root.AddComponent<Item>();
    root.AddComponent<PartA>();
    root.AddComponent<PartB>();
  });
}

// Divides the allocations since the given count by the iterations: 2,000 over 1,000 pairs reports
// 2. The count must be taken right before the loop, or the warm-up is charged too.
void Report(benchmark::State& state, std::uint64_t allocationsBefore, const char* perName) {
  const double n = static_cast<double>(state.iterations());
  // The right side is evaluated before the left, so the allocations for the counter's own name and
  // entry are not in the figure.
  state.counters[std::string("allocs_per_") + perName] =
      static_cast<double>(benchutility::AllocationCount() - allocationsBefore) / n;
}

// Finds the pool once, then measures only the pool's own hand-out and return.
void BM_nObjectPool_ReUseRecovery(benchmark::State& state) {
  World world;
  Item* source = ItemTemplate()->Root().GetComponent<Item>();
  utility::nObjectPool* pool = utility::ObjectPoolManager::GetObjectPool(source);
  // Each copy goes back before the next is taken, so just one is out at a time, and the costs of
  // first use fall before the count.
  for (int i = 0; i < 16; ++i) pool->Recovery(pool->ReUse({}, engine::Quat::Identity()));  // warm
  const std::uint64_t before = benchutility::AllocationCount();
  for (auto _ : state) {
    utility::PoolableObject* copy = pool->ReUse({1.0f, 2.0f, 3.0f}, engine::Quat::Identity());
    // Without the return, each iteration would keep another copy and the pool would no longer be
    // warm.
    pool->Recovery(copy);
  }
  Report(state, before, "pair");
}
BENCHMARK(BM_nObjectPool_ReUseRecovery);

// The same pair on the pool that is a component of a node: it is set up from the template's root
// node and hands out nodes instead of PoolableObject.
void BM_ObjectPool_ReUseRecovery(benchmark::State& state) {
  World world;
  engine::Template* t = ItemTemplate();
  auto* pool = engine::Node::Create("Pool")->AddComponent<utility::ObjectPool>();
  // Sets the source and a count of 3, and has to come before the first ReUse.
  pool->Init(&t->Root(), 3);
  for (int i = 0; i < 16; ++i) pool->Recovery(pool->ReUse({}, engine::Quat::Identity()));
  const std::uint64_t before = benchutility::AllocationCount();
  for (auto _ : state) {
    engine::Node* copy = pool->ReUse({1.0f, 2.0f, 3.0f}, engine::Quat::Identity());
    pool->Recovery(copy);
  }
  Report(state, before, "pair");
}
BENCHMARK(BM_ObjectPool_ReUseRecovery);

// Each hand-out goes through the manager with the source, while the return goes straight to the
// pool. Compared with BM_nObjectPool_ReUseRecovery, the difference is the manager's part.
void BM_ObjectPoolManager_GetObjectRecovery(benchmark::State& state) {
  World world;
  Item* source = ItemTemplate()->Root().GetComponent<Item>();
  utility::nObjectPool* pool = utility::ObjectPoolManager::GetObjectPool(source);
  for (int i = 0; i < 16; ++i)
    pool->Recovery(utility::ObjectPoolManager::GetObject(source, {}, engine::Quat::Identity()));
  const std::uint64_t before = benchutility::AllocationCount();
  for (auto _ : state) {
    utility::PoolableObject* copy =
        utility::ObjectPoolManager::GetObject(source, {1.0f, 2.0f, 3.0f}, engine::Quat::Identity());
    pool->Recovery(copy);
  }
  Report(state, before, "pair");
}
BENCHMARK(BM_ObjectPoolManager_GetObjectRecovery);

// The engine's own share of a pair: deactivating and reactivating a copy (its components' disable and
// enable hooks) is most of what a hand-out and a return cost.
void BM_Baseline_DeactivateActivate(benchmark::State& state) {
  World world;
  engine::Node* copy = engine::Instantiate(ItemTemplate()->Root());
  const std::uint64_t before = benchutility::AllocationCount();
  for (auto _ : state) {
    copy->SetActive(false);
    // Each iteration ends with the copy active, so the next one's first call is a real change
    // again.
    copy->SetActive(true);
  }
  Report(state, before, "pair");
}
BENCHMARK(BM_Baseline_DeactivateActivate);

// 400 float tweens, 400 transform tweens and 50 sequences of 4 parts: 1,000 tweens, all endless so the
// pass never thins out.
void BM_TweenPass_1000(benchmark::State& state) {
  World world;
  // The tweens hold references to these elements, so the vector gets its full size here and must
  // not grow while they run.
  std::vector<float> values(400);
  for (float& v : values) {
    tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0).Loops(-1);
  }
  for (int i = 0; i < 400; ++i) {
    engine::Transform& t = engine::Node::Create("Moved")->GetTransform();
    // These last 0.7 against 1.0 for the float tweens, so at 60 steps a second they start over
    // about every 42 passes and the others about every 60.
    tween::LocalMove(t, {1.0f, 2.0f, 3.0f}, 0.7).Loops(-1);
  }
  std::vector<float> parts(200);
  for (int s = 0; s < 50; ++s) {
    tween::Sequence seq = tween::NewSequence();
    for (int k = 0; k < 4; ++k) {
      // Each part has its own value: sequence 49, part 3 uses index 199, the last of the 200.
      float& v = parts[static_cast<std::size_t>(s * 4 + k)];
      // Appended parts play one after another, so four of 0.25 make a sequence 1.0 long.
      seq.Append(tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.25));
    }
    // The loop is set on the sequence, not on its parts, so the four repeat as a whole.
    seq.Loops(-1);
  }
  tween::TweenManager& manager = tween::TweenManager::Of(world.E());
  // Goes up with each Step, through the warm-up and on into the timed loop, so that no two passes
  // have the same frame number.
  long long frame = 1;
  for (int i = 0; i < 8; ++i) manager.Step(1.0 / 60.0, 1.0 / 60.0, frame++);  // settle the list
  const std::uint64_t before = benchutility::AllocationCount();
  for (auto _ : state) manager.Step(1.0 / 60.0, 1.0 / 60.0, frame++);
  Report(state, before, "pass");
  // A rate that is then inverted gives time per tween: 10,000 passes in 0.5 s are 10 million tween
  // updates, or 50 ns each. The 1000 is the 400 float tweens, 400 moves and 200 sequence parts,
  // and must change with them.
  state.counters["ns_per_tween"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // The manager's own count after the run, which shows whether the tweens were still alive at the
  // end.
  state.counters["live_tweens"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_TweenPass_1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
#if defined(__clang__)
  benchmark::AddCustomContext("compiler", std::string("clang ") + __VERSION__);
#else
  benchmark::AddCustomContext("compiler", std::string("GCC ") + __VERSION__);
#endif
  // hardware_concurrency may return 0 when the number is not known.
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  benchmark::AddCustomContext("build", MURLO_BENCH_BUILD);
  engine::Log::SetStderrEnabled(false);  // the pools log their creation; keep the table readable
  benchmark::Initialize(&argc, argv);
  // Stops before any benchmark runs if an argument is left that the library did not take.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
