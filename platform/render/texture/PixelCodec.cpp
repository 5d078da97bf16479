/*
 * Converts single pixels between colour values and the bytes of each storage format. The float
 * pair rounds through Quantise, while the 32-bit pair copies whole bytes where the format has them
 * and goes through the float pair only for Rgba4. Channels that a format lacks are dropped on
 * encoding and filled with fixed values on decoding. Callers must supply BytesPerPixel bytes at
 * the pointer.
 */
#include "platform/render/texture/PixelCodec.h"

#include <cstring>

#include "platform/engine/math/Mathf.h"

namespace render {

using engine::Color;
using engine::Color32;

int PixelCodec::BytesPerPixel(TextureFormat format) {
  switch (format) {
    case TextureFormat::Rgba8: return 4;
    case TextureFormat::Rgb8: return 3;
    case TextureFormat::Rgba4: return 2;
    case TextureFormat::R8: return 1;
  }
  // Reached only by a value outside the enum.
  return 4;
}

const char* PixelCodec::Name(TextureFormat format) {
  switch (format) {
    case TextureFormat::Rgba8: return "Rgba8";
    case TextureFormat::Rgb8: return "Rgb8";
    case TextureFormat::Rgba4: return "Rgba4";
    case TextureFormat::R8: return "R8";
  }
  return "?";
}

int PixelCodec::Quantise(float value, int maximum) {
  // Written as a negated test because each comparison with NaN is false; the integer cast would
  // otherwise receive it.
  if (!(value > 0.0f)) return 0;  // NaN too
  if (value >= 1.0f) return maximum;
  // For example, 0.5 with maximum 15 is 7.5 and gives 8; 0.5 with 255 is 127.5 and gives 128.
  return engine::Mathf::RoundToInt(value * static_cast<float>(maximum));
}

void PixelCodec::Encode(TextureFormat format, Color c, std::uint8_t* out) {
  switch (format) {
    case TextureFormat::Rgba8:
      out[0] = static_cast<std::uint8_t>(Quantise(c.r, 255));
      out[1] = static_cast<std::uint8_t>(Quantise(c.g, 255));
      out[2] = static_cast<std::uint8_t>(Quantise(c.b, 255));
      out[3] = static_cast<std::uint8_t>(Quantise(c.a, 255));
      return;
    case TextureFormat::Rgb8:
      out[0] = static_cast<std::uint8_t>(Quantise(c.r, 255));
      out[1] = static_cast<std::uint8_t>(Quantise(c.g, 255));
      out[2] = static_cast<std::uint8_t>(Quantise(c.b, 255));
      return;
    case TextureFormat::Rgba4: {
      // Red takes the top four bits and alpha the lowest: (1, 0.5, 0, 1) becomes 15, 8, 0, 15, or
      // 0xF80F.
      const auto word = static_cast<std::uint16_t>((Quantise(c.r, 15) << 12) | (Quantise(c.g, 15) << 8) |
                                                   (Quantise(c.b, 15) << 4) | Quantise(c.a, 15));
      // Copied in the machine's byte order, and with no alignment needed at the pointer; Decode
      // reads it back the same way.
      std::memcpy(out, &word, sizeof word);
      return;
    }
    case TextureFormat::R8:
      out[0] = static_cast<std::uint8_t>(Quantise(c.a, 255));
      return;
  }
}

Color PixelCodec::Decode(TextureFormat format, const std::uint8_t* in) {
  switch (format) {
    case TextureFormat::Rgba8:
      return {in[0] / 255.0f, in[1] / 255.0f, in[2] / 255.0f, in[3] / 255.0f};
    case TextureFormat::Rgb8:
      return {in[0] / 255.0f, in[1] / 255.0f, in[2] / 255.0f, 1.0f};
    case TextureFormat::Rgba4: {
      std::uint16_t word = 0;
      std::memcpy(&word, in, sizeof word);
      // Dividing by 15 maps the full nibble to exactly 1, while a stored 8 comes back as about
      // 0.533 and not 0.5.
      return {((word >> 12) & 15) / 15.0f, ((word >> 8) & 15) / 15.0f, ((word >> 4) & 15) / 15.0f,
              (word & 15) / 15.0f};
    }
    case TextureFormat::R8:
      // Only alpha was stored, so colour reads as white and a tint multiplied by it keeps its hue.
      return {1.0f, 1.0f, 1.0f, in[0] / 255.0f};
  }
  return {};
}

void PixelCodec::Encode32(TextureFormat format, Color32 c, std::uint8_t* out) {
  switch (format) {
    case TextureFormat::Rgba8:
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = c.a;
      return;
    case TextureFormat::Rgb8:
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      return;
    case TextureFormat::R8:
      out[0] = c.a;
      return;
    case TextureFormat::Rgba4:
      // Four-bit channels need rounding, so this case takes the float path.
      Encode(format, Color(c), out);
      return;
  }
}

Color32 PixelCodec::Decode32(TextureFormat format, const std::uint8_t* in) {
  switch (format) {
    case TextureFormat::Rgba8: return {in[0], in[1], in[2], in[3]};
    case TextureFormat::Rgb8: return {in[0], in[1], in[2], 255};
    case TextureFormat::R8: return {255, 255, 255, in[0]};
    case TextureFormat::Rgba4: return Color32(Decode(format, in));
  }
  return {};
}

}  // namespace render
