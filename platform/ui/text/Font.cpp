/*
 * Picks a face and glyph for each code point: the bold list first when bold is wanted and present,
 * then the regular list, then glyph 0 of the primary face. Copies of a Font point to one State, so
 * added faces, the atlas and the reported code points are common to them.
 */
#include "platform/ui/text/Font.h"

#include <cstdio>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/ui/text/FontFace.h"
#include "platform/ui/text/GlyphAtlas.h"

namespace ui {
namespace {

const engine::EngineLocal<engine::Ref<Font>>& Defaults() {
  static const engine::EngineLocal<engine::Ref<Font>> local;
  return local;
}

std::string CodePointText(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace

Font::Font() : state_(std::make_shared<State>()) {}

Font* Font::Default() {
  engine::Ref<Font>& ref = Defaults().Get();
  if (Font* font = ref.Get()) return font;
  Font* font = engine::DataAsset::Create<Font>();
  font->SetName("DejaVu Sans");
  font->AddFace(std::string(MURLO_UI_FONT_DIR) + "/DejaVuSans.ttf", false);
  font->AddFace(std::string(MURLO_UI_FONT_DIR) + "/DejaVuSans-Bold.ttf", true);
  ref = font;
  return font;
}

bool Font::AddFace(const std::string& path, bool bold) {
  std::string error;
  std::shared_ptr<FontFace> face = FontFace::Load(path, error);
  if (face == nullptr) {
    engine::Log::Error("Font " + Name() + ": " + error);
    return false;
  }
  (bold ? state_->bold : state_->regular).push_back(std::move(face));
  return true;
}

// Text wanted in regular still gets the first bold face when there is no other; null means the
// font has no faces.
const FontFace* Font::Primary(bool bold) const {
  if (bold && !state_->bold.empty()) return state_->bold.front().get();
  if (!state_->regular.empty()) return state_->regular.front().get();
  return state_->bold.empty() ? nullptr : state_->bold.front().get();
}

Font::Glyph Font::Lookup(char32_t codepoint, bool bold) const {
  const auto& first = bold && !state_->bold.empty() ? state_->bold : state_->regular;
  for (const auto& face : first) {
    if (unsigned index = face->GlyphIndex(codepoint); index != 0) return {face.get(), index};
  }
  // Compares addresses, not contents, so the regular list is not searched twice.
  if (&first != &state_->regular) {
    for (const auto& face : state_->regular) {
      if (unsigned index = face->GlyphIndex(codepoint); index != 0) return {face.get(), index};
    }
  }
  // insert reports true only for a new code point, which keeps repeated text from flooding the
  // log.
  if (state_->reportedMissing.insert(codepoint).second) {
    engine::Log::Warning("Font " + Name() + " has no glyph for " + CodePointText(codepoint));
  }
  // The face is null when the font is empty.
  return {Primary(bold), 0};
}

GlyphAtlas& Font::Atlas() const {
  if (state_->atlas == nullptr) state_->atlas = std::make_unique<GlyphAtlas>();
  return *state_->atlas;
}

}  // namespace ui
