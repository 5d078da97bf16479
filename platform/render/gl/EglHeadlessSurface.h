#pragma once
// GL without a display: EGL on Mesa's surfaceless platform, a 3.3+ core context current with no surface,
// and "the screen" an RGBA8 + depth-24 framebuffer of the configured size (no multisampling).
#include <memory>
#include <string>

#include "platform/render/gl/GlSurface.h"

namespace render {

class EglHeadlessSurface : public GlSurface {
 public:
  // Null and the reason in `error` when no EGL display or context can be made.
  static std::unique_ptr<EglHeadlessSurface> Create(engine::Vec2Int size, std::string& error);
  ~EglHeadlessSurface() override;

  BackendKind Kind() const override { return BackendKind::GlHeadless; }
  bool MakeCurrent() override;
  void Prepare() override;
  unsigned ScreenFramebuffer() const override { return framebuffer_; }
  unsigned ScreenReadBuffer() const override;
  engine::Vec2Int ScreenSize() const override { return size_; }
  void RequestScreenSize(int width, int height) override;
  void BeginFrame() override;

 private:
  EglHeadlessSurface() = default;
  void MakeScreen();
  void FreeScreen();

  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  engine::Vec2Int size_{1080, 1920};
  engine::Vec2Int pending_{1080, 1920};
};

}  // namespace render
