#pragma once
// One FreeType face, loaded once per process and shared: glyph lookup, unscaled metrics (font units)
// and rasterised glyphs. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace ui {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // pixels from the pen to the bitmap's left edge
  int top = 0;   // pixels from the baseline up to the bitmap's top edge
  std::vector<std::uint8_t> coverage;  // rows from the top
};

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The face of a file, shared; null with the reason in `error` when it cannot be read.
  static std::shared_ptr<FontFace> Load(const std::string& path, std::string& error);

  const std::string& Path() const { return path_; }
  int UnitsPerEm() const { return unitsPerEm_; }
  int Ascender() const { return ascender_; }
  int Descender() const { return descender_; }
  int LineGap() const { return lineGap_; }

  // 0 when the face has no glyph for the code point.
  unsigned GlyphIndex(char32_t codepoint) const;
  // FT_LOAD_NO_SCALE advance and legacy kerning, in font units.
  int Advance(unsigned glyph) const;
  int Kerning(unsigned left, unsigned right) const;
  GlyphBitmap Render(unsigned glyph, int pixelSize) const;

 private:
  FontFace() = default;

  std::string path_;
  FT_FaceRec_* face_ = nullptr;
  bool hasKerning_ = false;
  int unitsPerEm_ = 1000;
  int ascender_ = 0;
  int descender_ = 0;
  int lineGap_ = 0;
  mutable std::unordered_map<unsigned, int> advances_;
  mutable std::unordered_map<std::uint64_t, int> kerning_;
};

}  // namespace ui
