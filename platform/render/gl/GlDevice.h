#pragma once
// The OpenGL back end (3.3 core; compute with 4.3+): draws camera lists and 2D lists into a surface's
// screen or into render targets, moves pixels between CPU and GPU, and runs compute kernels. No sRGB, no
// dithering, no multisampling: a flat unlit colour c lands in a capture as round(255 c).
#include <memory>
#include <string>

#include "platform/render/device/RenderDevice.h"
#include "platform/render/gl/GlSurface.h"
#include "platform/render/material/RenderQueue.h"

namespace render {

class GlResources;
class GlTrash;
class Material;
class Mesh;
class GlProgram;
struct DrawItem;

class GlDevice : public RenderDevice {
 public:
  // Null with the reason in `error` when there is no EGL display or context.
  static std::unique_ptr<GlDevice> CreateHeadless(engine::Vec2Int screen, std::string& error);
  GlDevice(std::unique_ptr<GlSurface> surface);
  ~GlDevice() override;

  BackendKind Kind() const override { return surface_->Kind(); }
  std::string RendererName() const override { return renderer_; }
  std::string VersionName() const override { return version_; }
  int MajorVersion() const { return major_; }
  int MinorVersion() const { return minor_; }
  engine::Vec2Int ScreenSize() const override { return surface_->ScreenSize(); }
  void RequestScreenSize(int width, int height) override { surface_->RequestScreenSize(width, height); }

  void BeginFrame() override;
  void DrawCamera(const CameraDrawList& list) override;
  void Draw2D(const DrawList2D& list) override;
  void Present() override;
  void Finish() override;

  std::vector<engine::Color32> ReadPixels(RenderTarget* source, engine::RectInt rect) override;
  void UploadTexture(Texture& texture, engine::RectInt rect, bool mipmaps) override;
  void Blit(const TextureBase& source, RenderTarget& destination) override;

  bool HasGpuCompute() const override { return major_ > 4 || (major_ == 4 && minor_ >= 3); }
  bool DispatchGpu(ComputeProgram& program, int kernel, int gx, int gy, int gz) override;
  void PullToCpu(RenderTarget& target) override;
  void PushToGpu(RenderTarget& target) override;
  void PullToCpu(StructuredBuffer& buffer) override;

  // Builds a shader's program now; false and the log in `error` when it does not build.
  bool Compile(const std::string& shaderName, std::string& error);

 private:
  struct DrawState;
  bool Ready();
  void DeleteTrash();
  void BindTarget(const std::shared_ptr<RenderTarget>& target, int width, int height);
  void Draw(const DrawItem& item, const DrawState& state);
  void SetBlend(BlendMode blend, bool depthTest);

  std::unique_ptr<GlSurface> surface_;
  std::shared_ptr<GlTrash> trash_;
  std::unique_ptr<GlResources> resources_;
  std::shared_ptr<Mesh> blitQuad_;
  std::shared_ptr<Material> uiMaterial_;
  std::shared_ptr<Material> blitMaterial_;
  unsigned streamArray_ = 0, streamVertices_ = 0, streamIndices_ = 0;
  std::string renderer_;
  std::string version_;
  int major_ = 0;
  int minor_ = 0;
};

}  // namespace render
