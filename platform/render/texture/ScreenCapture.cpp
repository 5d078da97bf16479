/*
 * Reads the device's whole screen into a new texture, after checking the format.
 */
#include "platform/render/texture/ScreenCapture.h"

#include "platform/engine/core/Error.h"
#include "platform/render/frame/RenderWorld.h"

namespace render {

std::shared_ptr<Texture> ScreenCapture::Read(TextureFormat format) {
  if (format != TextureFormat::Rgba8 && format != TextureFormat::Rgb8) {
    throw engine::Error("ScreenCapture reads Rgba8 or Rgb8 only");
  }
  RenderWorld& world = RenderWorld::Current();
  const engine::Vec2Int size = world.Device().ScreenSize();
  auto texture = std::make_shared<Texture>(size.x, size.y, format);
  const engine::RectInt all{0, 0, size.x, size.y};
  // A null target means the screen. SetRegion32 throws unless the pixel count matches the size;
  // the texture is not uploaded here.
  texture->SetRegion32(all, world.Device().ReadPixels(nullptr, all));
  return texture;
}

}  // namespace render
