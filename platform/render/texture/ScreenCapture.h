#pragma once
// The current frame of the screen as a texture: call it after render and before present (an end-of-frame
// routine, or RenderWorld::OnNextPresent). On the null back end the screen reads black.
#include <memory>

#include "platform/render/texture/Texture.h"

namespace render {

class ScreenCapture {
 public:
  // Rgba8 or Rgb8 of the screen's size; other formats throw engine::Error.
  static std::shared_ptr<Texture> Read(TextureFormat format = TextureFormat::Rgba8);
};

}  // namespace render
