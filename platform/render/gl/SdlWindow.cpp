#include "platform/render/gl/SdlWindow.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlDevice.h"

namespace render {
namespace {

// The window's back buffer as a GL device's screen.
class SdlWindowSurface : public GlSurface {
 public:
  SdlWindowSurface(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
    SDL_GL_MakeCurrent(window_, context_);
    eglContext_ = eglGetCurrentContext();
  }

  BackendKind Kind() const override { return BackendKind::GlWindow; }
  bool MakeCurrent() override {
    // SDL's idea of the current context can be stale after a headless device made its own current.
    if (SDL_GL_GetCurrentContext() == context_ && eglGetCurrentContext() == eglContext_) return true;
    return SDL_GL_MakeCurrent(window_, context_) == 0;
  }
  unsigned ScreenFramebuffer() const override { return 0; }
  unsigned ScreenReadBuffer() const override { return GL_BACK; }
  engine::Vec2Int ScreenSize() const override {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {std::max(1, w), std::max(1, h)};
  }
  void RequestScreenSize(int width, int height) override { SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height)); }
  void Present() override { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
  EGLContext eglContext_ = EGL_NO_CONTEXT;
};

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, engine::Vec2Int size, std::string& error) {
  // Without either variable SDL would only probe (and print about) display servers that are not there.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    error = "no display";
    return nullptr;
  }
  // EGL on X11 too: the same GL loader as the headless devices, so the two mix freely in one process,
  // and no GL library is unloaded behind our back when the window closes.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video does not start: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0 ||
      SDL_GetNumVideoDisplays() < 1) {
    error = "no display";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, size.x),
                                        std::max(1, size.y), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    error = std::string("SDL_CreateWindow failed: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    error = std::string("no GL 3.3 core context for the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);  // the loop paces itself to the target frame rate
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = window;
  w->context_ = context;
  w->platform_ = std::make_unique<SdlPlatform>(window);
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last subsystem gone (audio may still play): SDL's own state, its D-Bus link too, goes with it.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::unique_ptr<GlDevice> SdlWindow::CreateDevice() {
  return std::make_unique<GlDevice>(std::make_unique<SdlWindowSurface>(window_, context_));
}

engine::Vec2Int SdlWindow::DrawableSize() const {
  int w = 1, h = 1;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

}  // namespace render
