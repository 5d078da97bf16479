// The UI's costs on a page of 500 graphics: 100 rows of five (background, icon, two labels, button) in
// nested layout groups inside a scroll view, on the null back end at 1080 × 1920.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/math/Random.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/render/frame/DrawList2D.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasUpdate.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/core/UiModule.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/Raycaster.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/layout/HorizontalLayout.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/SizeFitter.h"
#include "platform/ui/layout/VerticalLayout.h"
#include "platform/ui/text/Label.h"
#include "tools/bench/BenchEngine.h"

namespace {

// Creates a UI node with its anchors and size delta set. A null parent is passed on as a null
// transform.
engine::Node* Rect(const std::string& name, engine::Node* parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                   engine::Vec2 size) {
  engine::Node* node = engine::Node::CreateUI(name, parent != nullptr ? &parent->GetTransform() : nullptr);
  engine::RectTransform& r = *node->GetRectTransform();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.SetSizeDelta(size);
  return node;
}

// Builds the page once and holds what the benchmarks need: the engine, the content node as the
// root for layout, and the labels. Each row adds five graphics, and the view has one image of its
// own besides.
class Page {
 public:
  Page() {
    bench.Engine().AddModule(std::make_unique<ui::UiModule>());
    engine::Node* canvas = engine::Node::CreateUI("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::GraphicRaycaster>();
    engine::Node* view = Rect("View", canvas, {0, 0}, {1, 1}, {-80, -400});
    view->AddComponent<ui::Image>();
    view->AddComponent<ui::RectMask>();
    content = Rect("Content", view, {0, 1}, {1, 1}, {0, 0});
    content->GetRectTransform()->SetPivot({0.5f, 1});
    auto* column = content->AddComponent<ui::VerticalLayout>();
    // The column sets the width and height of its rows, so the 100 × 100 given to each row is only
    // a starting size.
    column->controlWidth = column->controlHeight = column->expandWidth = true;
    column->spacing = 4;
    // Makes the content as tall as its rows ask for: 100 rows of 120 and 99 gaps of 4 come to
    // 12,396, far more than the 1920 of the screen, so most rows lie outside the mask.
    content->AddComponent<ui::SizeFitter>()->SetHeight(ui::FitMode::Preferred);
    auto* scroll = view->AddComponent<ui::ScrollView>();
    scroll->content = content->GetRectTransform();
    scroll->horizontal = false;
    for (int i = 0; i < 100; ++i) {
      engine::Node* row = Rect("Row" + std::to_string(i), content, {0, 1}, {0, 1}, {100, 100});
      row->AddComponent<ui::Image>();
      row->AddComponent<ui::LayoutElement>()->SetPreferredHeight(120);
      auto* line = row->AddComponent<ui::HorizontalLayout>();
      line->padding = {10, 10, 10, 10};
      line->spacing = 12;
      // The line sizes its children on both axes as well, so their preferred and flexible sizes
      // count and not the 100 × 100 they start with.
      line->controlWidth = line->controlHeight = line->expandHeight = true;
      engine::Node* icon = Rect("Icon", row, {0, 1}, {0, 1}, {100, 100});
      icon->AddComponent<ui::Image>();
      icon->AddComponent<ui::LayoutElement>()->SetPreferredWidth(100);
      for (const char* name : {"Title", "Detail"}) {
        engine::Node* text = Rect(name, row, {0, 1}, {0, 1}, {100, 100});
        auto* label = text->AddComponent<ui::Label>();
        label->SetFontSize(28);
        label->SetText(std::string(name) + " of row " + std::to_string(i));
        // The icon (100), the button (160), three gaps of 12 and the side padding of 20 take 316
        // of the row's width; the flexible labels can absorb what is spare beyond that.
        text->AddComponent<ui::LayoutElement>()->SetFlexibleWidth(1);
        // Kept in creation order, title then detail, so row i has entries 2i and 2i + 1, 200 in
        // all.
        labels.push_back(label);
      }
      engine::Node* button = Rect("Button", row, {0, 1}, {0, 1}, {100, 100});
      // The right side of an assignment is evaluated first, so the image is on the node before the
      // button is added.
      button->AddComponent<ui::Button>()->targetGraphic = button->AddComponent<ui::Image>();
      button->AddComponent<ui::LayoutElement>()->SetPreferredWidth(160);
    }
    // Lets the new page go through its first layout and update here, so that no benchmark pays for
    // them.
    bench.StepFrames(2);
  }

  // Declared before the pointers into its scene; the constructor body needs it ready to add the
  // module.
  tools::BenchEngine bench;
  engine::Node* content;
  std::vector<ui::Label*> labels;
};

// The page is built on the first call and shared by the later ones. The benchmarks call this
// before their loops, so building it is not timed, but what one of them changes stays for the
// next. The one that rewrites the labels is registered last.
Page& TheCase() {
  static Page page;
  return page;
}

// Times an immediate layout of the content and all below it, without waiting for the queue and
// with nothing changed in between.
void FullLayoutRebuild(benchmark::State& state) {
  Page& page = TheCase();
  for (auto _ : state) ui::LayoutRebuilder::RebuildNow(*page.content->GetRectTransform());
}
BENCHMARK(FullLayoutRebuild)->Unit(benchmark::kMicrosecond);

void Raycast(benchmark::State& state) {
  Page& page = TheCase();
  // The fixed seed gives the same points in each run, so results can be compared.
  engine::Random random(7);
  std::vector<engine::Vec2> points;
  for (int i = 0; i < 100; ++i) points.push_back({random.Range(0.0f, 1080.0f), random.Range(0.0f, 1920.0f)});
  ui::UiSystem& system = ui::UiSystem::Of(page.bench.Engine());
  std::size_t i = 0;
  for (auto _ : state) {
    // Without DoNotOptimize the compiler could drop a hit list that nothing reads.
    benchmark::DoNotOptimize(ui::Raycaster::Raycast(system, points[i]));
    // Goes back to point 0 after point 99, so the time is spread over hits in different places and
    // not tied to one.
    i = (i + 1) % points.size();
  }
  state.SetLabel("mean over 100 seeded points");
}
BENCHMARK(Raycast)->Unit(benchmark::kMicrosecond);

// The cost of an idle frame: no node changes between iterations, so what remains is checking for
// events and for changes, and filling the draw list.
void SteadyFrame(benchmark::State& state) {
  Page& page = TheCase();
  ui::UiSystem& system = ui::UiSystem::Of(page.bench.Engine());
  render::DrawList2D list;
  for (auto _ : state) {
    system.Events().Process(system);
    // Each update starts from an empty list; the list itself is reused across iterations.
    list.Clear();
    ui::CanvasUpdate::Run(system, list);
  }
  state.SetLabel("event system and canvas update, nothing dirty");
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

// The opposite of the steady frame: all labels get a new text, then the layout queue and the
// canvas update deal with the result.
void AllLabelsChangeText(benchmark::State& state) {
  Page& page = TheCase();
  ui::UiSystem& system = ui::UiSystem::Of(page.bench.Engine());
  render::DrawList2D list;
  int round = 0;
  for (auto _ : state) {
    ++round;
    // Adding the round gives each label a text other than its last one: label 3 shows "Text 8" in
    // round 5 and "Text 9" in round 6. An equal text might need no work.
    for (std::size_t i = 0; i < page.labels.size(); ++i) page.labels[i]->SetText("Text " + std::to_string(round + static_cast<int>(i)));
    // Layout runs before the canvas update, so that the meshes are built for the final rectangles.
    ui::LayoutRebuilder::RunQueue(system);
    list.Clear();
    ui::CanvasUpdate::Run(system, list);
  }
  state.SetLabel("200 labels: texts, layout and meshes");
}
BENCHMARK(AllLabelsChangeText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
