#pragma once
// The current engine's screen in pixels: the window's drawable size, or the configured size headless
// (1080 × 1920 unless set). Read once per frame, so a resize takes effect the next frame.
namespace render {

class Screen {
 public:
  static int Width();
  static int Height();
  // Headless: the configured size; with a window: a resize request.
  static void SetSize(int width, int height);
};

}  // namespace render
