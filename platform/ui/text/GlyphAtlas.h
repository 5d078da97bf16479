#pragma once
// Rasterised glyphs of one font, packed in rows into one coverage texture (R8). When it is full it grows,
// and at its largest it starts again empty; Generation() then changes, and meshes made before must be
// made again.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/math/Rect.h"

namespace render {
class Texture;
}

namespace ui {

class FontFace;

struct AtlasGlyph {
  engine::Rect uv{};
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 512);
  ~GlyphAtlas();

  const AtlasGlyph& Get(const FontFace& face, unsigned glyph, int pixelSize);
  const std::shared_ptr<render::Texture>& Texture() const { return texture_; }
  int Generation() const { return generation_; }
  // Sends the glyphs added since the last call to the GPU.
  void Upload();

 private:
  struct Key {
    const FontFace* face;
    unsigned glyph;
    int pixelSize;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.face) ^ (std::hash<unsigned>()(k.glyph) * 31u) ^
             (std::hash<int>()(k.pixelSize) * 131u);
    }
  };
  void Restart(int size);

  std::shared_ptr<render::Texture> texture_;
  std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
  int penX_ = 1;
  int penY_ = 1;
  int rowHeight_ = 0;
  int generation_ = 0;
  bool changed_ = false;
};

}  // namespace ui
