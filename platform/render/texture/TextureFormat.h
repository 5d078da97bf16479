#pragma once
// Pixel formats of CPU-written textures and the sampler settings of every texture kind.
namespace render {

enum class TextureFormat {
  Rgba8,  // 4 bytes: r, g, b, a
  Rgb8,   // 3 bytes: r, g, b; alpha reads as 1
  Rgba4,  // one 16-bit word, r in the top four bits, a in the bottom four (GL's 4_4_4_4)
  R8,     // 1 byte; reads (and samples) as (1, 1, 1, value): glyph coverage and masks
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

}  // namespace render
