#pragma once
// One key of the store with its typed value, as Entries() lists them.
#include <string>

#include "platform/prefs/PrefsValue.h"

namespace prefs {

struct PrefsEntry {
  std::string key;
  PrefsValue value;

  PrefsType Type() const { return TypeOf(value); }
};

}  // namespace prefs
