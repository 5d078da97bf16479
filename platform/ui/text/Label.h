#pragma once
// The rich text component: text with markup (unless richText is off), a font, size, style, nine
// alignments, wrapping or overflow across, truncation or overflow down, line spacing and a sprite sheet
// for <sprite> tags. Preferred width is the widest unwrapped line; preferred height is the lines times
// the line height at the current width.
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/graphic/SpriteSheet.h"
#include "platform/ui/layout/LayoutSource.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/text/TextAnchor.h"
#include "platform/ui/text/TextLayout.h"

namespace ui {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

class Label : public engine::Cloneable<Label, Graphic>, public LayoutSource {
 public:
  Label() = default;
  Label(const Label& other);

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // The font in use: the one set, else the engine's default.
  Font* GetFont() const;
  void SetFont(Font* font);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  ui::FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(ui::FontStyle style);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  HorizontalWrap GetHorizontalWrap() const { return horizontalWrap_; }
  void SetHorizontalWrap(HorizontalWrap wrap);
  VerticalWrap GetVerticalWrap() const { return verticalWrap_; }
  void SetVerticalWrap(VerticalWrap wrap);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool RichTextOn() const { return richText_; }
  void SetRichText(bool on);
  SpriteSheet* Sprites() const { return spriteSheet_.Get(); }
  void SetSprites(SpriteSheet* sheet);

  // What the label shows: tags stripped (the text itself when richText is off).
  std::string ShownText() const;
  // The parsed text and its lines at a width (wrapping when the label wraps and width > 0).
  const RichTextResult& Parsed() const;
  std::vector<LaidLine> LayoutLines(float width) const;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  // For each quad of the last mesh, in vertex order (four vertices each), the element it shows.
  const std::vector<int>& QuadElements() const { return quadElements_; }
  int AtlasGeneration() const { return atlasGeneration_; }

  std::shared_ptr<render::TextureBase> MainTexture() const override;
  bool DependsOnScale() const override { return true; }
  bool MeshStale() const override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  void Changed();
  bool Bold() const { return fontStyle_ == ui::FontStyle::Bold || fontStyle_ == ui::FontStyle::BoldItalic; }
  bool Italic() const { return fontStyle_ == ui::FontStyle::Italic || fontStyle_ == ui::FontStyle::BoldItalic; }

  std::string text_;
  engine::Ref<Font> font_;
  float fontSize_ = 14.0f;
  ui::FontStyle fontStyle_ = ui::FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrap horizontalWrap_ = HorizontalWrap::Wrap;
  VerticalWrap verticalWrap_ = VerticalWrap::Truncate;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  engine::Ref<SpriteSheet> spriteSheet_;

  mutable bool parsedValid_ = false;
  mutable RichTextResult parsed_;
  mutable bool preferredValid_ = false;
  mutable float preferredWidth_ = 0.0f;
  mutable bool heightValid_ = false;
  mutable float heightWidth_ = 0.0f;
  mutable float preferredHeight_ = 0.0f;
  std::vector<int> quadElements_;
  std::set<std::string> reportedSprites_;
  int atlasGeneration_ = -1;
};

}  // namespace ui
