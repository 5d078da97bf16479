/*
 * Turns a term into label text: Relocalize translates it through the owner engine's Localization,
 * Fill inserts the node's parameters, and the label gets the result. SetTerm, enabling, a language
 * change and a changed parameter all lead there.
 */
#include "platform/ui/localization/LocalizedText.h"
#include "platform/engine/scene/Node.h"

#include "platform/engine/loop/Engine.h"
#include "platform/ui/localization/Localization.h"
#include "platform/ui/localization/LocalizationParameters.h"
#include "platform/ui/text/Label.h"

namespace ui {

// With only a = 3 set, "{[a]} of {[b]}" becomes "3 of {[b]}".
std::string LocalizedText::Fill(const std::string& text, const LocalizationParameters* parameters) {
  if (parameters == nullptr) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find("{[", i);
    if (open == std::string::npos) break;
    const std::size_t close = text.find("]}", open + 2);
    if (close == std::string::npos) break;
    out.append(text, i, open - i);
    const std::string name = text.substr(open + 2, close - open - 2);
    if (const std::string* value = parameters->GetParameter(name)) {
      out += *value;
    } else {
      out.append(text, open, close + 2 - open);
    }
    i = close + 2;
  }
  // Adds the rest after the last placeholder, including a "{[" that is never closed.
  out.append(text, i, std::string::npos);
  return out;
}

void LocalizedText::SetTerm(std::string term) {
  term_ = std::move(term);
  Relocalize();
}

void LocalizedText::Relocalize() {
  if (term_.empty() || OwnerEngine() == nullptr) return;
  Label* label = GetComponent<Label>();
  if (label == nullptr) return;
  const std::string text = Localization::Of(*OwnerEngine()).Translate(term_);
  label->SetText(Fill(text, GetComponent<LocalizationParameters>()));
}

void LocalizedText::OnEnable() {
  // The handler holds a Ref, not this, so it can tell when the component is gone.
  engine::Ref<LocalizedText> self(this);
  languageChanged_ = Localization::Of(*OwnerEngine()).OnLanguageChanged.Connect([self] {
    if (LocalizedText* t = self.Get(); t != nullptr && t->IsActiveAndEnabled()) t->Relocalize();
  });
  Relocalize();
}

void LocalizedText::OnDisable() { languageChanged_.Disconnect(); }

}  // namespace ui
