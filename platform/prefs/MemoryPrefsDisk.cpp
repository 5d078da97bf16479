/*
 * Applies a change set to an in-memory map, wipe first, so that keys set in the same change set
 * survive it.
 */
#include "platform/prefs/MemoryPrefsDisk.h"

namespace prefs {

bool MemoryPrefsDisk::Apply(const PrefsChanges& changes) {
  if (failing_) return false;
  if (changes.deleteAll) rows_.clear();
  for (const auto& [key, value] : changes.keys) {
    if (value) {
      rows_.insert_or_assign(key, *value);
    } else {
      rows_.erase(key);
    }
  }
  ++transactions_;
  return true;
}

}  // namespace prefs
