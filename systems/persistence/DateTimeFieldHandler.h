#pragma once
// Codec of a date member: "__dt." + the decimal of ticks | kind << 62. A local date is written as UTC;
// a stored local one (top bit set) reads as UTC with the same ticks. An empty rest is the zero date.
#include <string>
#include <string_view>

#include "systems/persistence/DateTime.h"
#include "systems/persistence/IPrefsProvider.h"

namespace systems {

struct DateTimeFieldHandler {
  using Value = DateTime;
  // The store type it writes; a key of another type keeps the member as it is.
  static constexpr prefs::PrefsType kStoreType = prefs::PrefsType::String;
  static constexpr std::string_view kPrefix = "__dt.";

  static std::string Format(const DateTime& value);
  static bool Parse(std::string_view text, DateTime& out, std::string& error);

  static void Write(IPrefsProvider& provider, const std::string& key, const DateTime& value);
  static bool Read(IPrefsProvider& provider, const std::string& key, DateTime& out, std::string& error);
};

}  // namespace systems
