#pragma once
// What a back end does for the CPU-side renderer: draw culled, sorted lists, move pixels between CPU
// and GPU, and run compute kernels on the GPU. Every CPU-side decision (culling, order, values) is made
// before a device is called, so all back ends agree on it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/Color32.h"
#include "platform/engine/math/RectInt.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/render/device/BackendKind.h"

namespace render {

class ComputeProgram;
class RenderWorld;
class RenderTarget;
class StructuredBuffer;
class Texture;
class TextureBase;
struct CameraDrawList;
class DrawList2D;

class RenderDevice {
 public:
  RenderDevice();
  virtual ~RenderDevice() = default;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Unique in the process; GPU sides of resources are tagged with it.
  std::uint64_t Id() const { return id_; }
  virtual BackendKind Kind() const = 0;
  bool IsGpu() const { return Kind() != BackendKind::Null; }
  // GL_RENDERER and GL_VERSION, or "null".
  virtual std::string RendererName() const { return "null"; }
  virtual std::string VersionName() const { return "null"; }

  // Pixels of the screen: the window's drawable, or the configured size.
  virtual engine::Vec2Int ScreenSize() const = 0;
  // The configured size (headless) or a window resize; takes effect by the next frame.
  virtual void RequestScreenSize(int width, int height) = 0;

  virtual void BeginFrame() {}
  // Clears the list's target as its camera says and draws the items in order.
  virtual void DrawCamera(const CameraDrawList& list) = 0;
  // The 2D commands over the screen, in order.
  virtual void Draw2D(const DrawList2D& list) = 0;
  virtual void Present() {}
  // Waits for the GPU to finish what was sent.
  virtual void Finish() {}

  // `rect` of a target (or of the screen when `source` is null) as RGBA8, rows from the bottom; parts
  // outside the source are opaque black.
  virtual std::vector<engine::Color32> ReadPixels(RenderTarget* source, engine::RectInt rect) = 0;
  // Sends `rect` of a texture that the GPU already holds (a texture first used is sent whole).
  virtual void UploadTexture(Texture& /*texture*/, engine::RectInt /*rect*/, bool /*mipmaps*/) {}
  // Draws `source` over the whole of `destination` with the Blit shader (point or bilinear by its filter).
  virtual void Blit(const TextureBase& source, RenderTarget& destination) = 0;
  virtual void ReleaseTarget(RenderTarget& /*target*/) {}

  // Compute: whether the GPU path exists (GL 4.3+), and running a kernel on it.
  virtual bool HasGpuCompute() const { return false; }
  virtual bool DispatchGpu(ComputeProgram& /*program*/, int /*kernel*/, int /*gx*/, int /*gy*/, int /*gz*/) {
    return false;
  }
  // Before and after a kernel runs on the CPU: the CPU copies must hold what the GPU holds, and the GPU
  // must get what the CPU wrote.
  virtual void PullToCpu(RenderTarget& /*target*/) {}
  virtual void PushToGpu(RenderTarget& /*target*/) {}
  virtual void PullToCpu(StructuredBuffer& /*buffer*/) {}

  // The world whose globals, lighting and clocks draws read; set when the world takes the device.
  void SetWorld(const RenderWorld* world) { world_ = world; }

 protected:
  const RenderWorld* world_ = nullptr;

 private:
  std::uint64_t id_;
};

}  // namespace render
