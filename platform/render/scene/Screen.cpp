/*
 * Answers size queries from the current RenderWorld and passes size changes to its device as
 * requests. The safe area is an optional override in engine-local storage.
 */
#include "platform/render/scene/Screen.h"

#include <optional>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/render/frame/RenderWorld.h"

namespace render {
namespace {

engine::EngineLocal<std::optional<engine::Rect>> safeAreas;

}  // namespace

int Screen::Width() { return RenderWorld::Current().ScreenSize().x; }
int Screen::Height() { return RenderWorld::Current().ScreenSize().y; }
void Screen::SetSize(int width, int height) { RenderWorld::Current().Device().RequestScreenSize(width, height); }

engine::Vec2Int Screen::CurrentResolution() { return RenderWorld::Current().ScreenSize(); }

engine::Rect Screen::SafeArea() {
  const std::optional<engine::Rect>& area = safeAreas.Get();
  if (area.has_value()) return *area;
  // Worked out on each call instead of being stored, so the default follows a resize: a 1080 ×
  // 1920 screen gives (0, 0, 1080, 1920).
  const engine::Vec2Int size = CurrentResolution();
  return {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

void Screen::SetSafeArea(engine::Rect area) { safeAreas.Get() = area; }
void Screen::ClearSafeArea() { safeAreas.Get().reset(); }

}  // namespace render
