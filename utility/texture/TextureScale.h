#pragma once
// Resizes a texture by point or bilinear sampling, the rows split into slices worked on threads that the
// call joins before it returns. The threads touch only the two pixel arrays; the texture itself is read
// and written on the calling thread. Every call has its own state, so resizes may run side by side.
#include "platform/render/texture/Texture.h"

namespace utility {

class TextureScale {
 public:
  // New sizes below 1 throw engine::Error and leave the texture as it was.
  static void Point(render::Texture& texture, int newWidth, int newHeight);
  static void Bilinear(render::Texture& texture, int newWidth, int newHeight);
  // `workers` 0 means the processor count; never more workers than result rows.
  static void ThreadedScale(render::Texture& texture, int newWidth, int newHeight, bool bilinear, int workers = 0);
};

}  // namespace utility
