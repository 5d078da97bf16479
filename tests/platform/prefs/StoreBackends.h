#pragma once
// The two store back ends behind one face, so every store semantics test runs over both: a store over
// persisted state that can be dropped and opened again (a restart).
#include <memory>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace prefstest {

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // Drops the open store, if any, without saving, and opens a new one over the persisted state.
  virtual prefs::PrefsStore& Reopen() = 0;
  virtual prefs::PrefsStore& Store() = 0;
  // Makes commits fail (a full disk) or succeed again.
  virtual void SetDiskFull(bool full) = 0;
};

enum class BackendKind { Memory, Sqlite };

std::unique_ptr<StoreBackend> MakeBackend(BackendKind kind);
std::string BackendName(BackendKind kind);

}  // namespace prefstest
