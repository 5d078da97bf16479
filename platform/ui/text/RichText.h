#pragma once
// The label markup: <color=#RGB|#RRGGBB|#RRGGBBAA|name>, <b>, <i>, <size=N|N%>, <material="Name">, each
// closed by its </tag>; <sprite=N> and <sprite name="x">; <literal>…</literal> for a literal span.
// An unclosed tag runs to the end; an unknown or malformed tag and a lone "<" are shown as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"

namespace ui {

struct RichStyle {
  std::optional<engine::Color> color;  // none: the label's colour
  bool bold = false;
  bool italic = false;
  float size = 0.0f;     // absolute size in canvas units
  std::string material;  // empty: the default style
};

struct RichElement {
  char32_t codepoint = 0;  // 0 for a sprite
  int style = 0;
  bool sprite = false;
  int spriteIndex = -1;
  std::string spriteName;
};

struct RichTextResult {
  std::vector<RichStyle> styles;
  std::vector<RichElement> elements;
};

class RichText {
 public:
  // `baseSize` is the label's size, which N% sizes are relative to. Without markup every element is
  // plain text in style 0.
  static RichTextResult Parse(std::string_view markup, float baseSize, bool markupOn = true);
  // Markup that shows `text` exactly and cannot open, close or change any tag around it.
  static std::string Escape(std::string_view text);
  // The shown text, without tags and sprites.
  static std::string Strip(std::string_view markup);
};

}  // namespace ui
