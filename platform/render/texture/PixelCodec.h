#pragma once
// How pixel values are stored per format. Values are quantised when stored: a channel of b bits keeps
// round(v * (2^b - 1)) / (2^b - 1), with v clamped to 0…1.
#include <cstdint>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/render/texture/TextureFormat.h"

namespace render {

class PixelCodec {
 public:
  static int BytesPerPixel(TextureFormat format);
  static const char* Name(TextureFormat format);
  // Writes one pixel at `out` (BytesPerPixel bytes). R8 stores the alpha channel.
  static void Encode(TextureFormat format, engine::Color color, std::uint8_t* out);
  static engine::Color Decode(TextureFormat format, const std::uint8_t* in);
  static void Encode32(TextureFormat format, engine::Color32 color, std::uint8_t* out);
  static engine::Color32 Decode32(TextureFormat format, const std::uint8_t* in);
  // round(clamp01(v) * maximum), halves to even, as the GPU's float-to-normalised conversion.
  static int Quantise(float value, int maximum);
};

}  // namespace render
