#pragma once
// The current engine's screen in pixels: the window's drawable size, or the configured size headless
// (1080 × 1920 unless set). Read once per frame, so a resize takes effect the next frame.
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2Int.h"

namespace render {

class Screen {
 public:
  static int Width();
  static int Height();
  // Headless: the configured size; with a window: a resize request.
  static void SetSize(int width, int height);

  // The drawable size, as the phone's screen was (what safe areas are measured against).
  static engine::Vec2Int CurrentResolution();
  // Pixels from the bottom left; the whole screen unless the app or a test set one.
  static engine::Rect SafeArea();
  static void SetSafeArea(engine::Rect area);
  static void ClearSafeArea();
};

}  // namespace render
