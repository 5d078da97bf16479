#pragma once
// Lines and glyph places of a parsed text. Advances are the unscaled advance plus the unscaled kerning,
// times size / unitsPerEm; a line is (ascender − descender + lineGap) × size / unitsPerEm × lineSpacing
// high at its largest size. Wrapping breaks at spaces, inside words wider than the line, and at "\n";
// trailing spaces do not count.
#include <vector>

#include "platform/ui/text/Font.h"
#include "platform/ui/text/RichText.h"

namespace ui {

class SpriteSheet;

struct LaidGlyph {
  int element = 0;  // index into the parsed elements
  float x = 0.0f;   // pen position from the line's left edge
  float advance = 0.0f;
  float size = 0.0f;
  Font::Glyph glyph;
  bool visible = true;  // false for spaces and missing sprites
};

struct LaidLine {
  std::vector<LaidGlyph> glyphs;
  float width = 0.0f;   // without trailing spaces
  float height = 0.0f;
  float ascent = 0.0f;
};

struct TextLayoutSettings {
  float fontSize = 14.0f;
  bool wrap = true;
  float width = 0.0f;  // the line width when wrapping
  float lineSpacing = 1.0f;
  bool bold = false;  // the label's own style
  const SpriteSheet* sprites = nullptr;
};

class TextLayout {
 public:
  static std::vector<LaidLine> Layout(const RichTextResult& text, const Font& font, const TextLayoutSettings& settings);
  static float LineHeight(const Font& font, float size, float lineSpacing, bool bold = false);
  static float Ascent(const Font& font, float size, bool bold = false);
  // The widest line and the sum of the line heights.
  static float Width(const std::vector<LaidLine>& lines);
  static float Height(const std::vector<LaidLine>& lines);
};

}  // namespace ui
