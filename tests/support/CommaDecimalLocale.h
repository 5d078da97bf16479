#pragma once
// Builds de_DE.UTF-8 with localedef into a temporary folder and points LOCPATH at it, so tests of
// comma-decimal C locales run on machines that have no such locale installed.
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace testsupport {

class CommaDecimalLocale {
 public:
  CommaDecimalLocale();
  ~CommaDecimalLocale();
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // False when localedef (package locales) could not build the locale.
  bool Built() const { return built_; }
  static constexpr const char* kName = "de_DE.UTF-8";

 private:
  TempFolder folder_;
  bool built_ = false;
  std::optional<std::string> previousPath_;
};

}  // namespace testsupport
