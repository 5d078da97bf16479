#pragma once
// Where a GL device draws "the screen", and the context it draws with: an offscreen framebuffer under
// EGL, or an SDL window's back buffer.
#include "platform/engine/math/Vec2Int.h"
#include "platform/render/device/BackendKind.h"

namespace render {

class GlSurface {
 public:
  virtual ~GlSurface() = default;
  virtual BackendKind Kind() const = 0;
  // Makes the context current on this thread (cheap when it already is).
  virtual bool MakeCurrent() = 0;
  // Called with the context current once the device is ready: the screen's framebuffer is made here.
  virtual void Prepare() {}
  virtual unsigned ScreenFramebuffer() const = 0;
  // The buffer glReadPixels reads of the screen framebuffer.
  virtual unsigned ScreenReadBuffer() const = 0;
  virtual engine::Vec2Int ScreenSize() const = 0;
  virtual void RequestScreenSize(int width, int height) = 0;
  // At the start of a frame, with the context current: a requested size takes effect.
  virtual void BeginFrame() {}
  virtual void Present() {}
};

}  // namespace render
