#pragma once
// What changed since the last commit: an optional wipe, then per key a new value or a delete.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/prefs/PrefsValue.h"

namespace prefs {

struct PrefsChanges {
  // Every committed key goes before the per-key changes apply.
  bool deleteAll = false;
  // A value is an upsert; nullopt deletes the key.
  std::map<std::string, std::optional<PrefsValue>, std::less<>> keys;

  bool Empty() const { return !deleteAll && keys.empty(); }
  void Clear() {
    deleteAll = false;
    keys.clear();
  }
};

}  // namespace prefs
