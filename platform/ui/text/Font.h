#pragma once
// A font: an ordered list of faces tried for each code point (fallbacks after the first), with a bold
// list beside it; italic is a shear. Metrics come from the primary face in font units and do not depend
// on the screen. Glyphs are rasterised into the font's atlas at size × canvas scale.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/asset/DataAsset.h"

namespace ui {

class FontFace;
class GlyphAtlas;

class Font : public engine::Cloneable<Font, engine::DataAsset> {
 public:
  Font();
  // A copy shares the faces and the atlas.
  Font(const Font& other) = default;

  // DejaVu Sans, with DejaVu Sans Bold for bold: one per engine, made on first use.
  static Font* Default();

  // False, with a logged error, when the file cannot be read.
  bool AddFace(const std::string& path, bool bold = false);
  bool HasFaces() const { return !state_->regular.empty(); }

  struct Glyph {
    const FontFace* face = nullptr;
    unsigned index = 0;
  };
  // The first face that has the code point; else the primary face's .notdef, logged once per code point.
  Glyph Lookup(char32_t codepoint, bool bold) const;
  // The face whose line metrics the text uses (the bold list's when bold and present).
  const FontFace* Primary(bool bold) const;

  GlyphAtlas& Atlas() const;

 private:
  struct State {
    std::vector<std::shared_ptr<FontFace>> regular;
    std::vector<std::shared_ptr<FontFace>> bold;
    std::unique_ptr<GlyphAtlas> atlas;
    std::set<char32_t> reportedMissing;
  };
  std::shared_ptr<State> state_;
};

}  // namespace ui
