/*
 * Parses label markup into a flat list of elements, one for each shown code point or sprite, that
 * point into a list of styles. Parse() scans for "<" and passes what lies between the brackets to
 * ApplyTag(), which pushes or pops the open tags held in State; a refused tag falls back to plain
 * characters. Each kind of tag has its own stack or counter, so overlapping tags need not close in
 * reverse order. Escape() and Strip() rely on the same rules, the first by wrapping each "<" in a
 * literal span, the second by parsing and keeping only the characters.
 */
#include "platform/ui/text/RichText.h"

#include <charconv>
#include <cstdlib>

#include "platform/ui/text/HtmlColor.h"
#include "platform/ui/text/Utf8.h"

namespace ui {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  // The length check stops a lone quote from counting as both ends. Blanks inside the quotes stay.
  if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\''))) {
    s = s.substr(1, s.size() - 2);
  }
  return s;
}

bool ParseNumber(std::string_view s, float& out) {
  s = Trim(s);
  if (s.empty()) return false;
  std::string copy(s);
  char* end = nullptr;
  const float v = std::strtof(copy.c_str(), &end);
  // The whole text must be a number, so 12px is refused. The copy above is there because strtof
  // needs a terminated string.
  if (end != copy.c_str() + copy.size()) return false;
  out = v;
  return true;
}

bool ParseInt(std::string_view s, int& out) {
  s = Unquote(s);
  if (s.empty()) return false;
  const auto* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The parser's running state: the stacks of the open tags.
struct State {
  RichTextResult result;
  std::vector<std::optional<engine::Color>> colors;
  std::vector<float> sizes;
  std::vector<std::string> materials;
  int bold = 0;
  int italic = 0;
  float baseSize = 0.0f;
  int currentStyle = -1;

  // Adds a style only when an element needs one after a change, so several tags in a row cost one
  // entry. Styles are not merged: plain, bold and plain text again gives three entries, the first
  // and third alike.
  int Style() {
    if (currentStyle >= 0) return currentStyle;
    RichStyle s;
    s.color = colors.empty() ? std::nullopt : colors.back();
    s.bold = bold > 0;
    s.italic = italic > 0;
    s.size = sizes.empty() ? baseSize : sizes.back();
    s.material = materials.empty() ? std::string() : materials.back();
    result.styles.push_back(std::move(s));
    currentStyle = static_cast<int>(result.styles.size() - 1);
    return currentStyle;
  }
  void Changed() { currentStyle = -1; }
  void Char(char32_t c) {
    RichElement e;
    e.codepoint = c;
    e.style = Style();
    result.elements.push_back(std::move(e));
  }
};

// Applies one tag; false when it is not a tag this markup knows (it is then shown as text).
bool ApplyTag(State& st, std::string_view tag) {
  if (tag == "b") {
    ++st.bold;
  } else if (tag == "/b") {
    // Counted rather than a flag, so text between two nested closing tags stays bold. A closing
    // tag with nothing open is still accepted and vanishes from the text.
    if (st.bold > 0) --st.bold;
  } else if (tag == "i") {
    ++st.italic;
  } else if (tag == "/i") {
    if (st.italic > 0) --st.italic;
  } else if (tag == "/color") {
    if (!st.colors.empty()) st.colors.pop_back();
  } else if (tag == "/size") {
    if (!st.sizes.empty()) st.sizes.pop_back();
  } else if (tag == "/material") {
    if (!st.materials.empty()) st.materials.pop_back();
  } else if (tag.rfind("color=", 0) == 0) {
    std::optional<engine::Color> c = HtmlColor::Parse(Unquote(tag.substr(6)));
    if (!c.has_value()) return false;
    st.colors.push_back(c);
  } else if (tag.rfind("size=", 0) == 0) {
    std::string_view v = Unquote(tag.substr(5));
    const bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    float n = 0.0f;
    // Written as !(n > 0) so that NaN is refused too.
    if (!ParseNumber(v, n) || !(n > 0.0f) || n > 100000.0f) return false;
    // A percentage applies to the enclosing size: with base 20, 50% gives 10 and another 50%
    // inside it gives 5.
    const float current = st.sizes.empty() ? st.baseSize : st.sizes.back();
    st.sizes.push_back(percent ? current * n / 100.0f : n);
  } else if (tag.rfind("material=", 0) == 0) {
    std::string_view v = Unquote(tag.substr(9));
    if (v.empty()) return false;
    st.materials.emplace_back(v);
  } else if (tag.rfind("sprite=", 0) == 0) {
    int index = 0;
    if (!ParseInt(tag.substr(7), index) || index < 0) return false;
    RichElement e;
    e.sprite = true;
    e.spriteIndex = index;
    e.style = st.Style();
    st.result.elements.push_back(std::move(e));
    // Returns before Changed(), since a sprite leaves the open tags as they were.
    return true;
  } else if (tag.rfind("sprite ", 0) == 0) {
    std::string_view rest = Trim(tag.substr(7));
    if (rest.rfind("name=", 0) != 0) return false;
    std::string_view name = Unquote(rest.substr(5));
    if (name.empty()) return false;
    RichElement e;
    e.sprite = true;
    e.spriteName = std::string(name);
    e.style = st.Style();
    st.result.elements.push_back(std::move(e));
    return true;
  } else {
    return false;
  }
  st.Changed();
  return true;
}

}  // namespace

RichTextResult RichText::Parse(std::string_view markup, float baseSize, bool markupOn) {
  State st;
  st.baseSize = baseSize;
  const std::u32string text = Utf8::Decode(markup);
  if (!markupOn) {
    for (char32_t c : text) st.Char(c);
    // Empty text still gets one style, so style 0 exists in every result.
    if (st.result.styles.empty()) st.Style();
    return std::move(st.result);
  }
  static const std::u32string kLiteral = U"<literal>";
  static const std::u32string kLiteralEnd = U"</literal>";
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = text[i];
    if (c != U'<') {
      st.Char(c);
      ++i;
      continue;
    }
    // Must come before the tag scan, since ApplyTag() does not know literal spans. A span without
    // an end runs to the end of the text.
    if (text.compare(i, kLiteral.size(), kLiteral) == 0) {
      std::size_t end = text.find(kLiteralEnd, i + kLiteral.size());
      const std::size_t stop = end == std::u32string::npos ? text.size() : end;
      for (std::size_t k = i + kLiteral.size(); k < stop; ++k) st.Char(text[k]);
      i = end == std::u32string::npos ? text.size() : end + kLiteralEnd.size();
      continue;
    }
    const std::size_t close = text.find(U'>', i + 1);
    const std::size_t nextOpen = text.find(U'<', i + 1);
    // Without a ">" ahead, or with another "<" before it, this one is plain text. Only the bracket
    // is consumed, so a real tag further on is still found.
    if (close == std::u32string::npos || (nextOpen != std::u32string::npos && nextOpen < close)) {
      st.Char(c);
      ++i;
      continue;
    }
    const std::string tag = Utf8::Encode(text.substr(i + 1, close - i - 1));
    if (ApplyTag(st, tag)) {
      i = close + 1;
    } else {
      st.Char(c);
      ++i;
    }
  }
  if (st.result.styles.empty()) st.Style();
  return std::move(st.result);
}

std::string RichText::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '<') {
      // Only "<" can start a tag, so wrapping each one is enough; a literal end tag inside the
      // text is broken up in the same way.
      out += "<literal><</literal>";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string RichText::Strip(std::string_view markup) {
  // The size is arbitrary: it changes only the styles, which are dropped here, and not which tags
  // are accepted.
  const RichTextResult r = Parse(markup, 1.0f);
  std::string out;
  out.reserve(markup.size());
  for (const RichElement& e : r.elements) {
    if (!e.sprite) Utf8::Append(out, e.codepoint);
  }
  return out;
}

}  // namespace ui
