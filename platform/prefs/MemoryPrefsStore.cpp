/*
 * Loads a disk's committed rows at construction and sends each commit back to that disk; a null
 * disk is replaced by a new one.
 */
#include "platform/prefs/MemoryPrefsStore.h"

namespace prefs {

MemoryPrefsStore::MemoryPrefsStore() : MemoryPrefsStore(std::make_shared<MemoryPrefsDisk>()) {}

MemoryPrefsStore::MemoryPrefsStore(std::shared_ptr<MemoryPrefsDisk> disk) : disk_(std::move(disk)) {
  if (!disk_) disk_ = std::make_shared<MemoryPrefsDisk>();
  Restore(disk_->Committed());
}

bool MemoryPrefsStore::Commit(const PrefsChanges& changes) { return disk_->Apply(changes); }

}  // namespace prefs
