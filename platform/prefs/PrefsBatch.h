#pragma once
// PrefsBatch: one transaction for a compound operation. While any batch is open, Save() only marks that
// a commit is wanted; closing the outermost runs one Save if any was asked, also when an exception
// unwinds through it. Batches nest. A batch must not span a suspension (a routine's wait): one still
// open at the end of a frame is logged as an error by PrefsModule.
#include "platform/prefs/PrefsStore.h"

namespace prefs {

class PrefsBatch {
 public:
  // On the current engine's store.
  PrefsBatch();
  explicit PrefsBatch(PrefsStore& store);
  // Logs a failed save; never throws.
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  PrefsStore& store_;
};

}  // namespace prefs
