#include "pages/layout/SafePadding.h"

#include <cmath>

#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/render/scene/Screen.h"
#include "platform/ui/canvas/Canvas.h"

namespace pages {
namespace {

struct SafeAreaCache {
  engine::Rect cachedScreenSafeArea;
  engine::Rect cachedScreenSafeAreaRelative;
  bool safeAreaRelativeCached = false;
};

const engine::EngineLocal<SafeAreaCache> gCache;

engine::Routine UpdateAtEndOfFrame(engine::Ref<SafePadding> self) {
  co_await engine::WaitEndOfFrame{};
  if (self) self->UpdateRectBase();
}

float NotNan(float v) { return std::isnan(v) ? 0.0f : v; }

}  // namespace

engine::Rect SafePadding::SafeAreaRelative() {
  SafeAreaCache& cache = gCache.Get();
  const engine::Rect area = render::Screen::SafeArea();
  const engine::Vec2Int resolution = render::Screen::CurrentResolution();
  const float w = static_cast<float>(resolution.x);
  const float h = static_cast<float>(resolution.y);
  cache.cachedScreenSafeArea = area;
  cache.cachedScreenSafeAreaRelative = {area.x / w, area.y / h, area.width / w, area.height / h};
  cache.safeAreaRelativeCached = true;
  return cache.cachedScreenSafeAreaRelative;
}

SafePadding::Orientation SafePadding::GetCurrentOrientation() {
  return render::Screen::Width() > render::Screen::Height() ? Orientation::LandscapeLeft : Orientation::Portrait;
}

void SafePadding::SetPaddingValue(const PerEdgeValues& edgeValues) {
  portraitOrDefaultPaddings = edgeValues;
  UpdateRectBase();
}

void SafePadding::DelayedUpdate() {
  delayed_.Stop();
  delayed_ = StartRoutine(UpdateAtEndOfFrame(engine::Ref<SafePadding>(this)));
}

void SafePadding::OnRectSizeChanged() { UpdateRectBase(); }

void SafePadding::OnFrame() {
  const engine::Rect area = render::Screen::SafeArea();
  const engine::Vec2Int resolution = render::Screen::CurrentResolution();
  if (area.x == lastArea_.x && area.y == lastArea_.y && area.width == lastArea_.width && area.height == lastArea_.height &&
      resolution.x == lastResolution_.x && resolution.y == lastResolution_.y) {
    return;
  }
  UpdateRectBase();
}

void SafePadding::UpdateRectBase() {
  if (!Enabled() || !GetNode().ActiveInHierarchy()) return;
  UpdateRect();
}

void SafePadding::UpdateRect() {
  engine::RectTransform* rect = Rect();
  if (rect == nullptr || updating_) return;
  // Writing the rectangle reports its own size change.
  updating_ = true;
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  engine::Vec2 canvasSize{};
  if (ui::Canvas* canvas = ui::Canvas::Of(GetNode())) {
    if (ui::Canvas* root = canvas->RootCanvas()) canvasSize = root->CanvasSize();
  }
  lastArea_ = render::Screen::SafeArea();
  lastResolution_ = render::Screen::CurrentResolution();
  const engine::Rect safe = SafeAreaRelative();
  float left = NotNan(safe.x);
  float bottom = NotNan(safe.y);
  float top = NotNan(1.0f - (safe.y + safe.height));
  float right = NotNan(1.0f - (safe.x + safe.width));
  const PerEdgeValues& e = portraitOrDefaultPaddings;
  auto on = [](EdgeEvaluationMode m) { return m == EdgeEvaluationMode::On; };
  left = on(e.left) ? canvasSize.x * left : 0.0f;
  right = on(e.right) ? canvasSize.x * right : 0.0f;
  bottom = on(e.bottom) ? canvasSize.y * bottom : 0.0f;
  top = on(e.top) ? canvasSize.y * top : 0.0f;
  left *= e.influence * e.influenceLeft;
  bottom *= e.influence * e.influenceBottom;
  top *= e.influence * e.influenceTop;
  right *= e.influence * e.influenceRight;
  if (flipPadding) {
    left = right;
    bottom = top;
    top = 0.0f;
    right = 0.0f;
  }
  rect->SetSizeDelta({-(left + right), -(bottom + top)});
  const engine::Vec2 pivot = rect->pivot;
  const engine::Vec3 old = rect->anchoredPosition3D;
  rect->SetAnchoredPosition3D({left - pivot.x * (left + right), bottom - pivot.y * (bottom + top), old.z});
  updating_ = false;
}

}  // namespace pages
