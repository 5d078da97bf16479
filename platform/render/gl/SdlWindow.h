#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, its platform (events, clocks) and the GL
// device that draws into it. Opened only when SDL's video starts and finds a display.
#include <memory>
#include <string>

#include "platform/engine/math/Vec2Int.h"
#include "platform/render/gl/SdlPlatform.h"

struct SDL_Window;

namespace render {

class GlDevice;

class SdlWindow {
 public:
  // Null with the reason in `error` when there is no display or no GL 3.3 core context.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, engine::Vec2Int size, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlPlatform& Platform() { return *platform_; }
  // The device drawing into this window; the window must outlive it.
  std::unique_ptr<GlDevice> CreateDevice();
  engine::Vec2Int DrawableSize() const;
  SDL_Window* Handle() const { return window_; }

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<SdlPlatform> platform_;
};

}  // namespace render
