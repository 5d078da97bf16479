/*
 * Keeps one Localization per engine and looks terms up in its current Translations. Changing the
 * texts or the language raises OnLanguageChanged, on which listeners fetch their text again.
 */
#include "platform/ui/localization/Localization.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/ui/localization/Translations.h"

namespace ui {
namespace {

const engine::EngineLocal<Localization>& Local() {
  static const engine::EngineLocal<Localization> local;
  return local;
}

}  // namespace

Localization& Localization::Current() { return Local().Get(); }
Localization& Localization::Of(engine::Engine& engine) { return Local().Get(engine); }

void Localization::SetTranslations(Translations* translations) {
  translations_ = translations;
  // Terms already warned about may be missing from the new texts too, so they can be reported
  // again.
  reported_.clear();
  if (translations == nullptr) {
    language_.clear();
  } else if (translations->Find(language_) == nullptr) {
    language_ = translations->defaultLanguage;
  }
  // Raised even when the language code stays the same, because the texts behind it may differ.
  OnLanguageChanged.Raise();
}

bool Localization::SetLanguage(const std::string& code) {
  const Translations* t = translations_.Get();
  if (t == nullptr || t->Find(code) == nullptr) {
    engine::Log::Error("There is no language \"" + code + "\"");
    return false;
  }
  if (code == language_) return true;
  language_ = code;
  OnLanguageChanged.Raise();
  return true;
}

// Falls back like Translate but logs nothing, and leaves out untouched when it returns false.
bool Localization::TryTranslate(std::string_view term, std::string& out) const {
  const Translations* t = translations_.Get();
  if (t == nullptr) return false;
  if (const std::string* text = t->Term(language_, term)) {
    out = *text;
    return true;
  }
  if (const std::string* text = t->Term(t->defaultLanguage, term)) {
    out = *text;
    return true;
  }
  return false;
}

std::string Localization::Translate(std::string_view term) {
  const Translations* t = translations_.Get();
  if (t != nullptr) {
    if (const std::string* text = t->Term(language_, term)) return *text;
  }
  // The insert succeeds only for a new pair of language and term. It comes before the fallback, so
  // a term served from the default language is still reported.
  if (reported_.emplace(language_, std::string(term)).second) {
    engine::Log::Warning("No translation of \"" + std::string(term) + "\" in language \"" + language_ + "\"");
  }
  if (t != nullptr) {
    if (const std::string* text = t->Term(t->defaultLanguage, term)) return *text;
  }
  return std::string(term);
}

}  // namespace ui
