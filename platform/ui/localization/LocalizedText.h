#pragma once
// Shows a term's translation in the label on its node, with each "{[name]}" filled from the node's
// LocalizationParameters in one pass: values go in as given and are never scanned again, and a
// placeholder without a value stays. An empty term leaves the label alone. It re-localizes when enabled
// and when the language changes.
#include <string>

#include "platform/engine/core/Connection.h"
#include "platform/ui/core/UiBehaviour.h"

namespace ui {

class LocalizationParameters;

class LocalizedText : public engine::Cloneable<LocalizedText, UiBehaviour> {
 public:
  LocalizedText() = default;
  LocalizedText(const LocalizedText& other) : engine::Cloneable<LocalizedText, UiBehaviour>(other), term_(other.term_) {}

  const std::string& Term() const { return term_; }
  void SetTerm(std::string term);
  void Relocalize();

  // The placeholders of `text` filled from `parameters` (which may be null), in one pass.
  static std::string Fill(const std::string& text, const LocalizationParameters* parameters);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string term_;
  engine::Connection languageChanged_;
};

}  // namespace ui
