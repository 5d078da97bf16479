/*
 * Wraps FreeType faces: loads outline fonts, gives advances and kerning in unscaled font units,
 * and renders glyphs to one coverage byte per pixel. All faces use one library handle, faces in
 * use are shared by path, and each face caches its metrics.
 */
#include "platform/ui/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>

namespace ui {
namespace {

FT_Library Library(std::string& error) {
  static FT_Library library = nullptr;
  static bool tried = false;
  if (!tried) {
    // Set before the attempt, so a failed start is not repeated; later calls just report the error
    // again.
    tried = true;
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  if (library == nullptr) error = "FreeType could not start";
  return library;
}

}  // namespace

FontFace::~FontFace() {
  if (face_ != nullptr) FT_Done_Face(face_);
}

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, std::string& error) {
  static std::map<std::string, std::weak_ptr<FontFace>> loaded;
  // The map holds weak pointers and does not keep faces alive. An expired entry falls through, and
  // the file is loaded again.
  if (auto it = loaded.find(path); it != loaded.end()) {
    if (auto face = it->second.lock()) return face;
  }
  FT_Library library = Library(error);
  if (library == nullptr) return nullptr;
  FT_Face ft = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &ft) != 0 || ft == nullptr) {
    error = "cannot read the font file " + path;
    return nullptr;
  }
  if (!FT_IS_SCALABLE(ft)) {
    FT_Done_Face(ft);
    error = "the font file " + path + " has no outlines";
    return nullptr;
  }
  std::shared_ptr<FontFace> face(new FontFace());
  face->path_ = path;
  face->face_ = ft;
  face->hasKerning_ = FT_HAS_KERNING(ft);
  face->unitsPerEm_ = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
  face->ascender_ = ft->ascender;
  face->descender_ = ft->descender;
  // FreeType's descender is normally negative: height 2400, ascender 1900 and descender -400 leave
  // a gap of 100.
  face->lineGap_ = ft->height - (ft->ascender - ft->descender);
  if (face->lineGap_ < 0) face->lineGap_ = 0;
  loaded[path] = face;
  return face;
}

unsigned FontFace::GlyphIndex(char32_t codepoint) const {
  return FT_Get_Char_Index(face_, static_cast<FT_ULong>(codepoint));
}

int FontFace::Advance(unsigned glyph) const {
  if (auto it = advances_.find(glyph); it != advances_.end()) return it->second;
  int advance = 0;
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE) == 0) advance = static_cast<int>(face_->glyph->advance.x);
  // A failed load is cached too, as 0.
  advances_[glyph] = advance;
  return advance;
}

int FontFace::Kerning(unsigned left, unsigned right) const {
  if (!hasKerning_ || left == 0 || right == 0) return 0;
  // Left fills the high 32 bits, so the pairs (1, 2) and (2, 1) get different keys.
  const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  FT_Vector k{0, 0};
  int value = 0;
  if (FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &k) == 0) value = static_cast<int>(k.x);
  kerning_[key] = value;
  return value;
}

// Changes the pixel size of the shared face; Advance and Kerning are unaffected because they ask
// for unscaled values. Failure returns an empty bitmap.
GlyphBitmap FontFace::Render(unsigned glyph, int pixelSize) const {
  GlyphBitmap out;
  if (pixelSize < 1) return out;
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER) != 0) return out;
  const FT_Bitmap& bitmap = face_->glyph->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = face_->glyph->bitmap_left;
  out.top = face_->glyph->bitmap_top;
  out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    // Rows are pitch bytes apart, which can differ from the width because of padding.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t v = 0;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        v = row[x];
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Eight pixels per byte, highest bit first: x = 10 reads byte 1 with mask 0x20.
        v = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
      }
      out.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] = v;
    }
  }
  return out;
}

}  // namespace ui
