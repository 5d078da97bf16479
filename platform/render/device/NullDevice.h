#pragma once
// The back end without a GPU: the screen is a size and reads black; a camera render clears its target's
// CPU copy to the camera's clear colour and draws nothing; a blit samples on the CPU.
#include "platform/render/device/RenderDevice.h"

namespace render {

class NullDevice : public RenderDevice {
 public:
  // The phone's portrait screen by default, which the UI tests assume.
  explicit NullDevice(engine::Vec2Int screen = {1080, 1920}) : screen_(screen) {}

  BackendKind Kind() const override { return BackendKind::Null; }
  engine::Vec2Int ScreenSize() const override { return screen_; }
  void RequestScreenSize(int width, int height) override;

  void DrawCamera(const CameraDrawList& list) override;
  void Draw2D(const DrawList2D& /*list*/) override {}
  std::vector<engine::Color32> ReadPixels(RenderTarget* source, engine::RectInt rect) override;
  void Blit(const TextureBase& source, RenderTarget& destination) override;

  // The CPU forms the GL device also uses.
  static void ClearCpu(const CameraDrawList& list);
  static std::vector<engine::Color32> ReadCpu(RenderTarget* source, engine::RectInt rect);
  static void BlitCpu(const TextureBase& source, RenderTarget& destination);

 private:
  engine::Vec2Int screen_;
};

}  // namespace render
