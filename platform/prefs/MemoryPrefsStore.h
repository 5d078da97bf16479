#pragma once
// PrefsStore over a MemoryPrefsDisk: the store of tests and of engines given no other store.
#include <memory>

#include "platform/prefs/MemoryPrefsDisk.h"
#include "platform/prefs/PrefsStore.h"

namespace prefs {

class MemoryPrefsStore final : public PrefsStore {
 public:
  // A store over a disk of its own.
  MemoryPrefsStore();
  // A store that starts from what `disk` holds; its commits go there.
  explicit MemoryPrefsStore(std::shared_ptr<MemoryPrefsDisk> disk);

  const std::shared_ptr<MemoryPrefsDisk>& Disk() const { return disk_; }

 protected:
  bool Commit(const PrefsChanges& changes) override;

 private:
  std::shared_ptr<MemoryPrefsDisk> disk_;
};

}  // namespace prefs
