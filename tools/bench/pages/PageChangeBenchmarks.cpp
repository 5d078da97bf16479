// The full-page change's own work and an overlay's show and leave, on the null renderer at 1080 x 1920:
// two pages A and B of one state S (40 unique elements that stay), each with 260 items of 10 row
// templates (an image, a label and a bound button), ActiveSwitch transitions and WithPervious timing;
// an overlay O of 50 rows shares one unique element with S. Each figure is the CPU time of the frames
// from the request to OnComplete minus as many idle frames of the same scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/RegisterModules.h"
#include "content/RegisterTypes.h"
#include "content/ui/UIRootTemplate.h"
#include "pages/asset/PageSystemSaveData.h"
#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "pages/override/PageHandlerTypes.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/engine/scene/Template.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "tools/bench/utility/AllocationCounter.h"
#include "tools/bench/utility/ThreadCpuClock.h"

namespace {

// CPU time of this thread: on a shared machine, wall time would count the waits for a core as work.
using Clock = benchutility::ThreadCpuClock;

constexpr int kUnique = 40;
constexpr int kRowTemplates = 10;
constexpr int kRowsPerPage = 260;
constexpr int kOverlayRows = 50;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxFrames = 600;

class BenchHandlers : public engine::Cloneable<BenchHandlers, engine::Behaviour> {
 public:
  void OnRow(ui::Button*) {}
};

void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  content::RegisterTypes();
  engine::TypeRegistry::Global()
      .Add<BenchHandlers>("bench.Handlers")
      .AddToNode([](engine::Object& node) -> engine::Object* { return dynamic_cast<engine::Node&>(node).AddComponent<BenchHandlers>(); })
      .Handler("OnRow", &BenchHandlers::OnRow)
      .Tag(pages::kPageSystemEventTag);
  pages::PageHandlerTypes::AllowAutoCreate<BenchHandlers>();
}

engine::Node* Child(engine::Node& parent, const char* name, engine::Vec2 size) {
  engine::Node* node = engine::Node::CreateUI(name, &parent.GetTransform());
  node->GetRectTransform()->SetSizeDelta(size);
  return node;
}

void DefineTemplates() {
  for (int i = 0; i < kUnique; ++i) {
    engine::Template::Define(
        "bench/Unique" + std::to_string(i),
        [](engine::Node& root) {
          auto* e = root.AddComponent<pages::ViewElement>();
          e->transition = pages::ViewElement::TransitionType::ActiveSwitch;
          e->IsUnique = true;
          root.AddComponent<ui::Image>();
        },
        true);
  }
  for (int k = 0; k < kRowTemplates; ++k) {
    engine::Template::Define(
        "bench/Row" + std::to_string(k),
        [](engine::Node& root) {
          root.AddComponent<pages::ViewElement>()->transition = pages::ViewElement::TransitionType::ActiveSwitch;
          root.AddComponent<ui::Image>();
          Child(root, "Title", {300.0f, 40.0f})->AddComponent<ui::Label>()->SetText("row");
          engine::Node* button = Child(root, "Button", {100.0f, 50.0f});
          auto* image = button->AddComponent<ui::Image>();
          button->AddComponent<ui::Button>()->targetGraphic = image;
        },
        true);
  }
}

pages::ViewPageItem& AddItem(pages::View& view, const std::string& templateName, int index) {
  pages::ViewPageItem& item = view.viewPageItems.emplace_back();
  item.Id = view.name + std::to_string(index);
  item.viewElementObject = engine::Template::Find(templateName);
  item.sortingOrder = index % 7;
  return item;
}

void AddRows(pages::View& view, int count) {
  for (int i = 0; i < count; ++i) {
    pages::ViewPageItem& item = AddItem(view, "bench/Row" + std::to_string(i % kRowTemplates), i);
    pages::ViewElementEventData& bind = item.eventDatas.emplace_back();
    bind.targetTransformPath = "Button";
    bind.targetComponentType = "UI.Button";
    bind.targetPropertyName = "m_OnClick";
    bind.scriptName = "bench.Handlers";
    bind.methodName = "OnRow";
  }
}

class World {
 public:
  World() : engine_(engine::EngineConfig{}, platform_), scope_(engine_) {
    RegisterOnce();
    content::RegisterModules(engine_);
    DefineTemplates();
    auto* asset = engine::DataAsset::Create<pages::PageSystemSaveData>();
    asset->globalSetting.ViewControllerObjectPath = "ViewController";
    asset->globalSetting.UIRoot = content::UIRootTemplate::Define();
    pages::ViewState& s = asset->viewStates.emplace_back().viewState;
    s.name = "S";
    for (int i = 0; i < kUnique; ++i) AddItem(s, "bench/Unique" + std::to_string(i), i);
    asset->viewPages.reserve(3);
    for (const char* name : {"A", "B"}) {
      pages::ViewPage& page = asset->viewPages.emplace_back().viewPage;
      page.name = name;
      page.viewState = "S";
      AddRows(page, kRowsPerPage);
    }
    pages::ViewPage& o = asset->viewPages.emplace_back().viewPage;
    o.name = "O";
    o.viewPageType = pages::ViewPageType::Overlay;
    o.canvasSortOrder = 10;
    AddRows(o, kOverlayRows);
    AddItem(o, "bench/Unique0", kOverlayRows);
    engine::Node* node = engine::Node::Create("ViewController");
    node->SetActive(false);
    controller_ = node->AddComponent<pages::ViewController>();
    controller_->pageSystemSaveData = asset;
    node->SetActive(true);
    engine_.Step(kFrame);
  }
  ~World() { engine_.Shutdown(); }
  pages::ViewController& C() { return *controller_; }
  void Step() { engine_.Step(kFrame); }

  // Frames until `done`, with their CPU seconds.
  int StepUntil(const bool& done, double& seconds) {
    int frames = 0;
    while (!done && frames < kMaxFrames) {
      const auto start = Clock::now();
      Step();
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
      ++frames;
    }
    return frames;
  }
  double IdleSeconds(int frames) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) Step();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

 private:
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  engine::EngineScope scope_;
  pages::ViewController* controller_ = nullptr;
};

struct Sample {
  double own = 0.0;   // request to completion minus idle frames
  double call = 0.0;  // the request itself
  int frames = 0;
  std::uint64_t allocations = 0;
  std::uint64_t callAllocations = 0;
  std::uint64_t idleAllocations = 0;  // of as many idle frames
  double firstFrame = 0.0;            // the show step's frame, minus an idle frame
};

template <class Request>
Sample Measure(World& world, Request request) {
  Sample s;
  bool done = false;
  const std::uint64_t before = benchutility::AllocationCount();
  const auto start = Clock::now();
  request(done);
  s.call = std::chrono::duration<double>(Clock::now() - start).count();
  s.callAllocations = benchutility::AllocationCount() - before;
  double frames = s.call;
  // The frame after the request runs the show step (WithPervious waits no time).
  const double idleFrame = 0.0;
  s.frames = 0;
  if (!done) {
    const auto first = Clock::now();
    world.Step();
    s.firstFrame = std::chrono::duration<double>(Clock::now() - first).count() - idleFrame;
    frames += s.firstFrame;
    s.frames = 1;
  }
  s.frames += world.StepUntil(done, frames);
  // The recovery of the left elements runs on after completion: it belongs to the change.
  for (int i = 0; i < 5; ++i) frames += world.IdleSeconds(1);
  s.allocations = benchutility::AllocationCount() - before;
  const std::uint64_t idleBefore = benchutility::AllocationCount();
  const double idle = world.IdleSeconds(s.frames + 5);
  s.own = frames - idle;
  s.firstFrame -= idle / (s.frames + 5);
  s.idleAllocations = benchutility::AllocationCount() - idleBefore;
  return s;
}

void Report(benchmark::State& state, std::vector<Sample>& samples) {
  std::vector<double> own;
  double call = 0.0;
  double frames = 0.0;
  double allocations = 0.0;
  double callAllocations = 0.0;
  double idleAllocations = 0.0;
  double firstFrame = 0.0;
  for (const Sample& s : samples) {
    firstFrame += s.firstFrame;
    callAllocations += static_cast<double>(s.callAllocations);
    idleAllocations += static_cast<double>(s.idleAllocations);
    own.push_back(s.own);
    call += s.call;
    frames += s.frames;
    allocations += static_cast<double>(s.allocations);
  }
  std::sort(own.begin(), own.end());
  const double n = static_cast<double>(samples.size());
  double mean = 0.0;
  for (double v : own) mean += v;
  state.counters["own_ms_mean"] = mean / n * 1e3;
  state.counters["own_ms_median"] = own[own.size() / 2] * 1e3;
  state.counters["own_ms_p95"] = own[std::min(own.size() - 1, static_cast<std::size_t>(0.95 * n))] * 1e3;
  state.counters["call_ms"] = call / n * 1e3;
  state.counters["frames"] = frames / n;
  state.counters["allocs"] = allocations / n;
  state.counters["call_allocs"] = callAllocations / n;
  state.counters["show_frame_ms"] = firstFrame / n * 1e3;
  state.counters["idle_allocs"] = idleAllocations / n;
}

void BM_FullPageChange(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  World world;
  auto change = [&](const char* page) {
    return Measure(world, [&](bool& done) { world.C().ChangePage(page, {}, {}, [&done] { done = true; }); });
  };
  change("A");
  change("B");  // one warm round
  change("A");
  std::vector<Sample> samples;
  bool toB = true;
  for (auto _ : state) {
    samples.push_back(change(toB ? "B" : "A"));
    toB = !toB;
  }
  Report(state, samples);
}
BENCHMARK(BM_FullPageChange)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_OverlayShowAndLeave(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  World world;
  auto round = [&] {
    Sample show = Measure(world, [&](bool& done) { world.C().ShowOverlayViewPage("O", false, {}, {}, [&done] { done = true; }); });
    Sample leave = Measure(world, [&](bool& done) { world.C().LeaveOverlayViewPage("O", 0.4f, [&done] { done = true; }); });
    show.own += leave.own;
    show.call += leave.call;
    show.frames += leave.frames;
    show.allocations += leave.allocations;
    show.callAllocations += leave.callAllocations;
    show.idleAllocations += leave.idleAllocations;
    show.firstFrame += leave.firstFrame;
    return show;
  };
  bool done = false;
  world.C().ChangePage("A", {}, {}, [&done] { done = true; });
  double ignored = 0.0;
  world.StepUntil(done, ignored);
  round();
  std::vector<Sample> samples;
  for (auto _ : state) samples.push_back(round());
  Report(state, samples);
}
BENCHMARK(BM_OverlayShowAndLeave)->Iterations(200)->Unit(benchmark::kMillisecond);

// The allocations of changes 1..100 against those of changes 901..1000: they must not grow.
void BM_SteadyAllocations(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  World world;
  for (auto _ : state) {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    for (int i = 0; i < 1000; ++i) {
      const Sample s = Measure(world, [&](bool& done) { world.C().ChangePage(i % 2 == 0 ? "A" : "B", {}, {}, [&done] { done = true; }); });
      if (i >= 1 && i <= 100) first += s.allocations;
      if (i > 900) last += s.allocations;
    }
    state.counters["allocs_first_100"] = static_cast<double>(first) / 100.0;
    state.counters["allocs_last_100"] = static_cast<double>(last) / 100.0;
  }
}
BENCHMARK(BM_SteadyAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
