#pragma once
// Literal texts (names, numbers, dialog texts) shown through a localized text: the term "Param", whose
// translation is only its parameter "Param".
#include <string>

namespace ui {
class LocalizedText;
}

namespace screens {

class LocalizeExtensions {
 public:
  static constexpr const char* kTerm = "Param";
  static constexpr const char* kParameter = "Param";

  static void SetText(ui::LocalizedText& localize, const std::string& text);
};

}  // namespace screens
