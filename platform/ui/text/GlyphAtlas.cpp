/*
 * Rasterises a glyph the first time it is asked for and packs it into one texture, left to right
 * in rows. Get() answers repeats from the map; a miss renders the glyph, finds room, writes its
 * pixels and stores its placement. When no room is left, Restart() swaps in a new texture, empties
 * the map and raises the generation, so earlier placements no longer hold. New pixels wait in the
 * texture until Upload().
 */
#include "platform/ui/text/GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "platform/engine/math/Color32.h"
#include "platform/render/texture/Texture.h"
#include "platform/ui/text/FontFace.h"

namespace ui {
namespace {

constexpr int kMaxSize = 4096;

}  // namespace

GlyphAtlas::GlyphAtlas(int size) { Restart(size); }
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Restart(int size) {
  texture_ = std::make_shared<render::Texture>(size, size, render::TextureFormat::R8);
  texture_->SetName("GlyphAtlas");
  texture_->SetWrap(render::WrapMode::Clamp);
  glyphs_.clear();
  penX_ = 1;
  penY_ = 1;
  rowHeight_ = 0;
  ++generation_;
  changed_ = true;
}

const AtlasGlyph& GlyphAtlas::Get(const FontFace& face, unsigned glyph, int pixelSize) {
  const Key key{&face, glyph, pixelSize};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const GlyphBitmap bitmap = face.Render(glyph, pixelSize);
  const int size = texture_->Width();
  // The 2 is one free texel on each side. This check also ends the recursion below: a bitmap that
  // passes it fits an empty texture with the pen at 1, 1.
  if (bitmap.width + 2 > size || bitmap.height + 2 > size) {
    return glyphs_[key] = AtlasGlyph{{}, 0, 0, bitmap.left, bitmap.top};
  }
  if (penX_ + bitmap.width + 1 > size) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + bitmap.height + 1 > size) {
    // 512 grows to 1024, 2048 and 4096; at 4096 the size stays and only the contents go.
    // References returned earlier die with the map.
    Restart(std::min(size * 2, kMaxSize));
    return Get(face, glyph, pixelSize);
  }
  AtlasGlyph out;
  out.width = bitmap.width;
  out.height = bitmap.height;
  out.left = bitmap.left;
  out.top = bitmap.top;
  // An empty bitmap, such as a space, is cached with a zero uv and takes no room.
  if (bitmap.width > 0 && bitmap.height > 0) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    // The texture's rows start at the bottom; the bitmap's at the top.
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const std::uint8_t v =
            bitmap.coverage[static_cast<std::size_t>(bitmap.height - 1 - y) * static_cast<std::size_t>(bitmap.width) +
                            static_cast<std::size_t>(x)];
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) + static_cast<std::size_t>(x)] = {v, v, v, v};
      }
    }
    texture_->SetRegion32({penX_, penY_, bitmap.width, bitmap.height}, pixels);
    const auto s = static_cast<float>(size);
    out.uv = {static_cast<float>(penX_) / s, static_cast<float>(penY_) / s, static_cast<float>(bitmap.width) / s,
              static_cast<float>(bitmap.height) / s};
    penX_ += bitmap.width + 1;
    rowHeight_ = std::max(rowHeight_, bitmap.height);
    changed_ = true;
  }
  return glyphs_[key] = out;
}

void GlyphAtlas::Upload() {
  if (!changed_) return;
  changed_ = false;
  texture_->Upload(false);
}

}  // namespace ui
