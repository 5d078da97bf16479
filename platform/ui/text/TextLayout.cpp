/*
 * Turns parsed rich text into lines of placed glyphs. Layout first measures every element on its
 * own, then feeds the results word by word to a LineBuilder, which adds kerning, tracks the pen
 * and closes a line at each break. The wrap test asks the builder how wide the line would become
 * before anything is added, so WidthIfAdded and Add must move the pen in the same way. LineHeight
 * and Ascent scale the primary face's metrics and fall back to the bare size when there is no
 * face.
 */
#include "platform/ui/text/TextLayout.h"

#include <algorithm>

#include "platform/render/texture/Sprite.h"
#include "platform/ui/graphic/SpriteSheet.h"
#include "platform/ui/text/FontFace.h"

namespace ui {
namespace {

// Slack for rounding in summed advances, so a word that exactly fills the width is not pushed to
// the next line.
constexpr float kFit = 1e-3f;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

// One element, measured on its own; kerning with its left neighbour is added when it is placed.
struct Measured {
  int element;
  char32_t codepoint;
  bool sprite;
  bool visible;
  float advance;
  float size;
  bool bold;
  Font::Glyph glyph;
};

// Holds the line being filled and the finished ones. last_ points at lastStore_ inside the same
// object, so a builder must stay where it was made.
class LineBuilder {
 public:
  LineBuilder(const Font& font, const TextLayoutSettings& settings) : font_(font), settings_(settings) {}

  std::vector<LaidLine> lines;

  // Width of `items` placed after the current line's last glyph (kerning included).
  float WidthIfAdded(const std::vector<Measured>& items) const {
    float pen = current_.glyphs.empty() ? 0.0f : PenEnd();
    const Measured* previous = last_;
    float width = 0.0f;
    for (const Measured& m : items) {
      pen += Kern(previous, m);
      pen += m.advance;
      // Spaces move the pen but not the width: with advances of 10 and no kerning, "a b " gives
      // 30, not 40.
      if (!IsSpace(m.codepoint)) width = pen;
      previous = &m;
    }
    return width;
  }
  float Width() const { return current_.width; }
  bool Empty() const { return current_.glyphs.empty(); }
  // hasContent_ covers a line whose characters have no advance, where the width alone would still
  // be 0.
  bool HasVisible() const { return current_.width > 0.0f || hasContent_; }

  void Add(const Measured& m) {
    float pen = current_.glyphs.empty() ? 0.0f : PenEnd();
    pen += Kern(last_, m);
    LaidGlyph g;
    g.element = m.element;
    g.x = pen;
    g.advance = m.advance;
    g.size = m.size;
    g.glyph = m.glyph;
    g.visible = m.visible;
    current_.glyphs.push_back(g);
    if (!IsSpace(m.codepoint)) {
      current_.width = pen + m.advance;
      hasContent_ = true;
    }
    maxSize_ = std::max(maxSize_, m.size);
    maxBold_ = maxBold_ || m.bold;
    lastStore_ = m;
    last_ = &lastStore_;
  }

  void Break() {
    // A line without glyphs has no largest size, so it takes the label's font size and still has a
    // height.
    const float size = maxSize_ > 0.0f ? maxSize_ : settings_.fontSize;
    current_.height = TextLayout::LineHeight(font_, size, settings_.lineSpacing, maxBold_ || settings_.bold);
    current_.ascent = TextLayout::Ascent(font_, size, maxBold_ || settings_.bold);
    lines.push_back(std::move(current_));
    current_ = LaidLine{};
    maxSize_ = 0.0f;
    maxBold_ = false;
    hasContent_ = false;
    // The next line's first glyph has no left neighbour, so nothing kerns across a break.
    last_ = nullptr;
  }

 private:
  float PenEnd() const { return current_.glyphs.back().x + current_.glyphs.back().advance; }
  // Pairs kern only within one face at one size, since glyph indices belong to their face. A
  // kerning of -50 at size 20 with 1000 units per em gives -1.
  static float Kern(const Measured* left, const Measured& right) {
    if (left == nullptr || left->sprite || right.sprite || left->glyph.face == nullptr ||
        left->glyph.face != right.glyph.face || left->size != right.size) {
      return 0.0f;
    }
    const FontFace& face = *right.glyph.face;
    return static_cast<float>(face.Kerning(left->glyph.index, right.glyph.index)) * right.size /
           static_cast<float>(face.UnitsPerEm());
  }

  const Font& font_;
  const TextLayoutSettings& settings_;
  LaidLine current_;
  float maxSize_ = 0.0f;
  bool maxBold_ = false;
  bool hasContent_ = false;
  Measured lastStore_{};
  const Measured* last_ = nullptr;
};

}  // namespace

float TextLayout::LineHeight(const Font& font, float size, float lineSpacing, bool bold) {
  const FontFace* face = font.Primary(bold);
  if (face == nullptr) return size * lineSpacing;
  // With ascender 800, descender -200, no gap, 1000 units per em, size 20 and spacing 1.5, this is
  // 1000 × 20 / 1000 × 1.5 = 30.
  return static_cast<float>(face->Ascender() - face->Descender() + face->LineGap()) * size /
         static_cast<float>(face->UnitsPerEm()) * lineSpacing;
}

float TextLayout::Ascent(const Font& font, float size, bool bold) {
  const FontFace* face = font.Primary(bold);
  if (face == nullptr) return size;
  return static_cast<float>(face->Ascender()) * size / static_cast<float>(face->UnitsPerEm());
}

float TextLayout::Width(const std::vector<LaidLine>& lines) {
  float w = 0.0f;
  for (const LaidLine& l : lines) w = std::max(w, l.width);
  return w;
}

float TextLayout::Height(const std::vector<LaidLine>& lines) {
  float h = 0.0f;
  for (const LaidLine& l : lines) h += l.height;
  return h;
}

std::vector<LaidLine> TextLayout::Layout(const RichTextResult& text, const Font& font, const TextLayoutSettings& settings) {
  // Measure every element.
  std::vector<Measured> items;
  items.reserve(text.elements.size());
  for (std::size_t i = 0; i < text.elements.size(); ++i) {
    const RichElement& e = text.elements[i];
    // The style must be a valid index into text.styles. A style size of 0 or less falls back to
    // the label's size.
    const RichStyle& style = text.styles[static_cast<std::size_t>(e.style)];
    Measured m{};
    m.element = static_cast<int>(i);
    m.codepoint = e.codepoint;
    m.sprite = e.sprite;
    m.size = style.size > 0.0f ? style.size : settings.fontSize;
    m.bold = style.bold || settings.bold;
    m.visible = true;
    if (e.sprite) {
      std::shared_ptr<render::Sprite> sprite;
      if (settings.sprites != nullptr) {
        sprite = e.spriteName.empty() ? settings.sprites->At(e.spriteIndex) : settings.sprites->Find(e.spriteName);
      }
      if (sprite != nullptr && sprite->PixelRect().height > 0.0f) {
        // The sprite is scaled to the text size in height and keeps its proportions: 64 by 32 at
        // size 20 advances 40.
        m.advance = m.size * sprite->PixelRect().width / sprite->PixelRect().height;
      } else {
        // A missing sprite leaves an invisible square gap; one of zero height also lands here,
        // which avoids dividing by zero.
        m.advance = m.size;
        m.visible = false;
      }
    } else if (e.codepoint == U'\n') {
      m.advance = 0.0f;
      m.visible = false;
    } else {
      m.glyph = font.Lookup(e.codepoint, m.bold);
      // Without a face the advance stays 0, but the element still gets an entry, so items and
      // elements share their indices.
      if (m.glyph.face != nullptr) {
        m.advance = static_cast<float>(m.glyph.face->Advance(m.glyph.index)) * m.size /
                    static_cast<float>(m.glyph.face->UnitsPerEm());
      }
      m.visible = !IsSpace(e.codepoint);
    }
    items.push_back(m);
  }

  LineBuilder builder(font, settings);
  const bool wrap = settings.wrap && settings.width > 0.0f;
  std::size_t i = 0;
  while (i < items.size()) {
    const Measured& m = items[i];
    if (!m.sprite && m.codepoint == U'\n') {
      builder.Break();
      ++i;
      continue;
    }
    if (!m.sprite && IsSpace(m.codepoint)) {
      builder.Add(m);
      ++i;
      continue;
    }
    // A word: up to the next space or line break (a sprite is a word of its own).
    std::size_t end = i + 1;
    if (!m.sprite) {
      while (end < items.size() && !items[end].sprite && !IsSpace(items[end].codepoint) && items[end].codepoint != U'\n') {
        ++end;
      }
    }
    std::vector<Measured> word(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(end));
    // The line must already have content, or the break would leave a blank line above the word. At
    // width 100, with the pen at 80 and a word of 30, 110 does not fit: the word starts the next
    // line and the space before it stays behind, uncounted.
    if (wrap && builder.HasVisible() && builder.WidthIfAdded(word) > settings.width + kFit) {
      builder.Break();
    }
    // Tested again because the break above may have emptied the line; only a word too wide for a
    // line without content is split.
    if (wrap && !builder.HasVisible() && builder.WidthIfAdded(word) > settings.width + kFit) {
      // Wider than a whole line: break inside it, at least one character per line.
      for (const Measured& c : word) {
        if (builder.HasVisible() && builder.WidthIfAdded({c}) > settings.width + kFit) builder.Break();
        builder.Add(c);
      }
    } else {
      for (const Measured& c : word) builder.Add(c);
    }
    i = end;
  }
  // Closes the last line unconditionally: empty text gives one empty line, and "a\n" gives two.
  builder.Break();
  return std::move(builder.lines);
}

}  // namespace ui
