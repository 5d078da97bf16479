/*
 * Turns marked-up text into textured quads and reports the size it would like. Text is parsed once
 * and cached, laid out in lines at a given width, and then either measured for the preferred sizes
 * or turned into a mesh by PopulateMesh(). Setters that affect parsing or measuring go through
 * Changed(), which drops the caches; those that only move or cut lines just mark the vertices.
 * Glyph pixels come from the font's atlas, whose generation is noted after each mesh so that
 * MeshStale() can tell when its uvs no longer apply.
 */
#include "platform/ui/text/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/render/texture/Sprite.h"
#include "platform/render/texture/Texture.h"
#include "platform/ui/text/FontFace.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "platform/ui/text/TextStyles.h"

namespace ui {
namespace {

constexpr float kItalicShear = 0.2f;

// The anchor's value is read as a cell of a three by three grid, row by row: 5 gives column 2 and
// row 1, the right edge at middle height. The enum's order must keep to this.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

// Only settings are copied. The caches, the quad list, the reported sprites and the atlas
// generation keep their initial values, so the copy parses and measures for itself.
Label::Label(const Label& other)
    : engine::Cloneable<Label, Graphic>(other),
      LayoutSource(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_),
      alignment_(other.alignment_),
      horizontalWrap_(other.horizontalWrap_),
      verticalWrap_(other.verticalWrap_),
      lineSpacing_(other.lineSpacing_),
      richText_(other.richText_),
      spriteSheet_(other.spriteSheet_) {}

void Label::Changed() {
  parsedValid_ = false;
  preferredValid_ = false;
  heightValid_ = false;
  SetVerticesDirty();
  if (OwnerEngine() != nullptr) SetLayoutDirty();
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

Font* Label::GetFont() const {
  if (Font* f = font_.Get()) return f;
  return Font::Default();
}

void Label::SetFont(Font* font) {
  if (font_.Get() == font) return;
  font_ = font;
  Changed();
}

void Label::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void Label::SetFontStyle(ui::FontStyle style) {
  if (style == fontStyle_) return;
  fontStyle_ = style;
  Changed();
}

void Label::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  // Alignment only shifts finished lines, so the parsed text and the preferred sizes stay valid.
  alignment_ = alignment;
  SetVerticesDirty();
}

void Label::SetHorizontalWrap(HorizontalWrap wrap) {
  if (wrap == horizontalWrap_) return;
  horizontalWrap_ = wrap;
  Changed();
}

void Label::SetVerticalWrap(VerticalWrap wrap) {
  if (wrap == verticalWrap_) return;
  // Truncation happens only in PopulateMesh(); the preferred height counts all lines either way,
  // so no cache is dropped.
  verticalWrap_ = wrap;
  SetVerticesDirty();
}

void Label::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  Changed();
}

void Label::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Changed();
}

void Label::SetSprites(SpriteSheet* sheet) {
  if (spriteSheet_.Get() == sheet) return;
  spriteSheet_ = sheet;
  Changed();
}

const RichTextResult& Label::Parsed() const {
  if (!parsedValid_) {
    parsed_ = RichText::Parse(text_, fontSize_, richText_);
    parsedValid_ = true;
  }
  return parsed_;
}

std::string Label::ShownText() const { return richText_ ? RichText::Strip(text_) : text_; }

std::vector<LaidLine> Label::LayoutLines(float width) const {
  TextLayoutSettings settings;
  settings.fontSize = fontSize_;
  // Width 0 turns wrapping off, which is how PreferredWidth() measures unwrapped lines.
  settings.wrap = horizontalWrap_ == HorizontalWrap::Wrap && width > 0.0f;
  settings.width = width;
  settings.lineSpacing = lineSpacing_;
  settings.bold = Bold();
  settings.sprites = spriteSheet_.Get();
  return TextLayout::Layout(Parsed(), *GetFont(), settings);
}

float Label::PreferredWidth() const {
  if (!preferredValid_) {
    preferredWidth_ = TextLayout::Width(LayoutLines(0.0f));
    preferredValid_ = true;
  }
  return preferredWidth_;
}

float Label::PreferredHeight() const {
  const float width = LocalRect().width;
  // A resize does not pass through Changed(), so the height is stored with the width it was
  // measured at and redone when that differs.
  if (!heightValid_ || heightWidth_ != width) {
    preferredHeight_ = TextLayout::Height(LayoutLines(width));
    heightWidth_ = width;
    heightValid_ = true;
  }
  return preferredHeight_;
}

// Dirty vertices mean a rebuild is already due. Otherwise a changed generation means the atlas was
// restarted, perhaps by another label with the same font, and this mesh's uvs refer to the old
// texture.
bool Label::MeshStale() const { return !VerticesDirty() && atlasGeneration_ != GetFont()->Atlas().Generation(); }

std::shared_ptr<render::TextureBase> Label::MainTexture() const { return GetFont()->Atlas().Texture(); }

void Label::PopulateMesh(UiMesh& mesh) {
  quadElements_.clear();
  Font& font = *GetFont();
  GlyphAtlas& atlas = font.Atlas();
  const engine::Rect rect = LocalRect();
  std::vector<LaidLine> lines = LayoutLines(rect.width);
  // Keeps the whole lines that fit from the top, with a small tolerance for rounding in the sum.
  // At height 40, lines of 16 leave two, as a third would need 48; a first line that is too tall
  // leaves none. This comes before the block height is taken, so alignment places only the kept
  // lines.
  if (verticalWrap_ == VerticalWrap::Truncate) {
    float used = 0.0f;
    std::size_t keep = 0;
    while (keep < lines.size() && used + lines[keep].height <= rect.height + 1e-3f) used += lines[keep++].height;
    lines.resize(keep);
  }
  const RichTextResult& parsed = Parsed();
  const float blockHeight = TextLayout::Height(lines);
  float top = rect.YMax();
  // y grows upward and top is the upper edge of the block. In a rect from 0 to 100, a block of 40
  // starts at 70 when centred and at 40 when at the bottom.
  if (Row(alignment_) == 1) top = rect.YMin() + rect.height * 0.5f + blockHeight * 0.5f;
  if (Row(alignment_) == 2) top = rect.YMin() + blockHeight;
  const float scale = MeshScale() > 0.0f ? MeshScale() : 1.0f;
  const engine::Color labelColor = Color();

  struct Quad {
    engine::Vec2 min, max;
    engine::Rect uv;
    engine::Color colorTop, colorBottom;
    std::shared_ptr<render::TextureBase> texture;
    float baseline;
    bool italic;
    int element;
  };
  // Outlines are gathered apart so that they all enter the mesh before the first face; added glyph
  // by glyph, one letter's outline would cover the face of the letter before it.
  std::vector<Quad> outlines;
  std::vector<Quad> faces;
  for (const LaidLine& line : lines) {
    const float baseline = top - line.ascent;
    float left = rect.XMin();
    if (Column(alignment_) == 1) left = rect.XMin() + (rect.width - line.width) * 0.5f;
    if (Column(alignment_) == 2) left = rect.XMax() - line.width;
    for (const LaidGlyph& g : line.glyphs) {
      const RichElement& e = parsed.elements[static_cast<std::size_t>(g.element)];
      if (!g.visible && !e.sprite) continue;
      const RichStyle& style = parsed.styles[static_cast<std::size_t>(e.style)];
      // A tag's colour replaces the label's, but its alpha is multiplied by the label's, so fading
      // the label fades tagged text too.
      engine::Color color = style.color.has_value()
                                ? engine::Color{style.color->r, style.color->g, style.color->b, style.color->a * labelColor.a}
                                : labelColor;
      const TextStyle* textStyle = nullptr;
      if (!style.material.empty()) textStyle = TextStyles::Find(style.material);
      const bool italic = style.italic || Italic();
      if (e.sprite) {
        std::shared_ptr<render::Sprite> sprite;
        if (SpriteSheet* sheet = spriteSheet_.Get()) {
          sprite = e.spriteName.empty() ? sheet->At(e.spriteIndex) : sheet->Find(e.spriteName);
        }
        if (sprite == nullptr) {
          // An empty box; said once per label and sprite.
          const std::string key = e.spriteName.empty() ? std::to_string(e.spriteIndex) : "\"" + e.spriteName + "\"";
          // The set is not cleared when the text changes, so mesh rebuilds do not repeat the
          // warning.
          if (reportedSprites_.insert(key).second) {
            engine::Log::Warning("Label " + Name() + " has no sprite " + key + (spriteSheet_.Get() == nullptr ? " (no sheet)" : ""), this);
          }
          continue;
        }
        const FontFace* face = font.Primary(Bold());
        // Font units to canvas units: a descender of -200 at size 20 with 1000 units per em gives
        // -4, so the sprite's box starts 4 below the baseline.
        const float descent = face != nullptr ? static_cast<float>(face->Descender()) * g.size / static_cast<float>(face->UnitsPerEm()) : 0.0f;
        const engine::Vec2 min{left + g.x, baseline + descent};
        faces.push_back({min, {min.x + g.advance, min.y + g.size}, sprite->UVRect(), labelColor, labelColor,
                         sprite->Texture(), baseline, false, g.element});
        continue;
      }
      if (g.glyph.face == nullptr) continue;
      // Glyphs are rasterised at screen size and scaled back by k: size 14 at scale 1.5 renders at
      // 21 pixels, and a bitmap 12 pixels wide covers 8 units. The minimum of 1 keeps k from
      // dividing by zero.
      const int pixelSize = std::max(1, static_cast<int>(std::lround(g.size * scale)));
      // The reference points into the atlas's map, which a later Get() may clear, so it is used up
      // within this pass of the loop.
      const AtlasGlyph& a = atlas.Get(*g.glyph.face, g.glyph.index, pixelSize);
      if (a.width == 0 || a.height == 0) continue;
      const float k = g.size / static_cast<float>(pixelSize);
      const engine::Vec2 min{left + g.x + static_cast<float>(a.left) * k,
                             baseline + static_cast<float>(a.top - a.height) * k};
      const engine::Vec2 max{min.x + static_cast<float>(a.width) * k, min.y + static_cast<float>(a.height) * k};
      engine::Color topColor = color, bottomColor = color;
      if (textStyle != nullptr) {
        topColor = color * textStyle->faceTop;
        bottomColor = color * textStyle->faceBottom;
        if (textStyle->outlineWidth > 0.0f) {
          const float w = textStyle->outlineWidth;
          engine::Color oc = textStyle->outlineColor;
          oc.a *= color.a;
          static constexpr float kDirs[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7071f, -0.7071f},
                                                {0.7071f, -0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, 0.7071f}};
          // Eight copies shifted by w; 0.7071 keeps the diagonal ones at the same distance. The
          // baseline moves with each copy, so an italic outline is sheared by the same amount as
          // its face.
          for (const auto& d : kDirs) {
            const engine::Vec2 off{d[0] * w, d[1] * w};
            outlines.push_back({min + off, max + off, a.uv, oc, oc, atlas.Texture(), baseline + off.y, italic, g.element});
          }
        }
      }
      faces.push_back({min, max, a.uv, topColor, bottomColor, atlas.Texture(), baseline, italic, g.element});
    }
    top -= line.height;
  }
  auto emit = [&](const Quad& q) {
    // Points above the baseline lean right and those below lean left: 10 units up moves x by 2.
    auto shear = [&](float x, float y) { return q.italic ? x + (y - q.baseline) * kItalicShear : x; };
    UiMeshPart& part = mesh.PartFor(q.texture);
    mesh.AddQuad(part, {{shear(q.min.x, q.min.y), q.min.y, 0}, q.colorBottom, {q.uv.XMin(), q.uv.YMin()}},
                 {{shear(q.min.x, q.max.y), q.max.y, 0}, q.colorTop, {q.uv.XMin(), q.uv.YMax()}},
                 {{shear(q.max.x, q.max.y), q.max.y, 0}, q.colorTop, {q.uv.XMax(), q.uv.YMax()}},
                 {{shear(q.max.x, q.min.y), q.min.y, 0}, q.colorBottom, {q.uv.XMax(), q.uv.YMin()}});
  };
  for (const Quad& q : outlines) {
    emit(q);
    quadElements_.push_back(q.element);
  }
  for (const Quad& q : faces) {
    emit(q);
    quadElements_.push_back(q.element);
  }
  // Uploading after the last Get() sends the glyphs added to the current texture in one go.
  atlas.Upload();
  atlasGeneration_ = atlas.Generation();
}

}  // namespace ui
