#pragma once
// The current language of one engine and its texts. Translate gives the current language's text, else the
// default language's, else the term itself, logging once per language and term that the current
// language lacks. A language change is raised at once, so every live text follows in that frame.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/ui/localization/Translations.h"

namespace engine {
class Engine;
}

namespace ui {

class Localization {
 public:
  static Localization& Current();
  static Localization& Of(engine::Engine& engine);

  // Keeps the current language when the new texts have it, else takes their default.
  void SetTranslations(Translations* translations);
  Translations* GetTranslations() const { return translations_.Get(); }

  // False (logged) for a language the texts do not have.
  bool SetLanguage(const std::string& code);
  const std::string& CurrentLanguage() const { return language_; }

  // The current language's text, else the default language's; false when neither has the term.
  bool TryTranslate(std::string_view term, std::string& out) const;
  std::string Translate(std::string_view term);

  engine::Signal<> OnLanguageChanged;

 private:
  engine::Ref<Translations> translations_;
  std::string language_;
  std::set<std::pair<std::string, std::string>, std::less<>> reported_;
};

}  // namespace ui
