/*
 * Provides an OpenGL context without a window and a framebuffer that stands for the screen. Create
 * obtains the shared display and makes the context current, Prepare then builds the framebuffer,
 * and BeginFrame rebuilds it when another size was requested. Until Prepare has run the
 * framebuffer name is 0. The GL calls here need this context current on the calling thread.
 */
#include "platform/render/gl/EglHeadlessSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <mutex>

#include "platform/render/gl/GlApi.h"

namespace render {
namespace {

// One display for the process, initialised once and never terminated: terminating it would end every
// other device's context too.
EGLDisplay SharedDisplay(std::string& error) {
  static std::mutex mutex;
  static EGLDisplay display = EGL_NO_DISPLAY;
  static std::string failure;
  std::lock_guard lock(mutex);
  if (display != EGL_NO_DISPLAY) return display;
  // A failure is remembered too: later calls return the same text without trying again. The lock
  // covers the whole attempt, so two threads cannot both initialise.
  if (!failure.empty()) {
    error = failure;
    return EGL_NO_DISPLAY;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    failure = "EGL has no eglGetPlatformDisplayEXT";
  } else {
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY) {
      failure = "no EGL surfaceless display (Mesa's libegl-mesa0 missing?)";
    } else if (eglInitialize(d, &major, &minor) != EGL_TRUE) {
      failure = "eglInitialize failed on the surfaceless display (error " + std::to_string(eglGetError()) + ")";
    } else {
      display = d;
      return display;
    }
  }
  error = failure;
  return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<EglHeadlessSurface> EglHeadlessSurface::Create(engine::Vec2Int size, std::string& error) {
  EGLDisplay display = SharedDisplay(error);
  if (display == EGL_NO_DISPLAY) return nullptr;
  // The bound API is per-thread state and starts as OpenGL ES, so without this call the context
  // request below would not be for desktop GL.
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
    error = "eglBindAPI(EGL_OPENGL_API) failed";
    return nullptr;
  }
  // The surface type is 0 because the default asks for window support, which a surfaceless display
  // need not offer.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  if (eglChooseConfig(display, configAttributes, &config, 1, &configs) != EGL_TRUE) configs = 0;
  // Mesa hands out its highest core version for a 3.3 request (4.5 on llvmpipe), which brings compute.
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // With no matching config the context is requested without one, which needs driver support for
  // config-less contexts.
  EGLContext context = eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    error = "eglCreateContext for GL 3.3 core failed (error " + std::to_string(eglGetError()) + ")";
    return nullptr;
  }
  // The surface takes ownership of the context before MakeCurrent is tried, so the failure return
  // below destroys it through the destructor.
  std::unique_ptr<EglHeadlessSurface> surface(new EglHeadlessSurface());
  surface->display_ = display;
  surface->context_ = context;
  // Sizes are raised to at least 1 by 1. Both fields start equal, so the first BeginFrame does not
  // rebuild the screen.
  surface->size_ = surface->pending_ = {std::max(1, size.x), std::max(1, size.y)};
  if (!surface->MakeCurrent()) {
    error = "eglMakeCurrent without a surface failed";
    return nullptr;
  }
  return surface;
}

EglHeadlessSurface::~EglHeadlessSurface() {
  if (context_ == nullptr) return;
  // The framebuffer names belong to this context, so they can be deleted only while it is current.
  if (MakeCurrent()) FreeScreen();
  // A context that is still current is merely marked for destruction, so it is released first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
}

bool EglHeadlessSurface::MakeCurrent() {
  // Skips the EGL call when this thread already has the context, which makes calling this before
  // each operation cheap.
  if (eglGetCurrentContext() == context_) return true;
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

unsigned EglHeadlessSurface::ScreenReadBuffer() const { return GL_COLOR_ATTACHMENT0; }

void EglHeadlessSurface::Prepare() { MakeScreen(); }

// Only records the size; BeginFrame applies it, so the screen does not change in the middle of a
// frame.
void EglHeadlessSurface::RequestScreenSize(int width, int height) { pending_ = {std::max(1, width), std::max(1, height)}; }

void EglHeadlessSurface::BeginFrame() {
  if (pending_ == size_) return;
  size_ = pending_;
  FreeScreen();
  MakeScreen();
}

// Overwrites the three names without deleting them, so any earlier screen must go through
// FreeScreen first. It leaves the new framebuffer bound and cleared to opaque black.
void EglHeadlessSurface::MakeScreen() {
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
  glDrawBuffers(1, &drawBuffer);
  glViewport(0, 0, size_.x, size_.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void EglHeadlessSurface::FreeScreen() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) glDeleteRenderbuffers(1, &color_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second call harmless and let MakeScreen start afresh.
  framebuffer_ = color_ = depth_ = 0;
}

}  // namespace render
