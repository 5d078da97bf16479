#pragma once
// The "disk" under MemoryPrefsStore: only committed state. Stores made over one disk see what the
// others committed, so tests can simulate restarts and crashes (drop a store without Save) without
// files. A disk can be told to refuse commits, as a full disk would.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/prefs/PrefsChanges.h"
#include "platform/prefs/PrefsValue.h"

namespace prefs {

class MemoryPrefsDisk {
 public:
  using Rows = std::map<std::string, PrefsValue, std::less<>>;

  const Rows& Committed() const { return rows_; }
  std::uint64_t Transactions() const { return transactions_; }

  // While set, every commit fails and changes nothing.
  void SetFailing(bool failing) { failing_ = failing; }
  bool Failing() const { return failing_; }

  // All of `changes` or nothing.
  bool Apply(const PrefsChanges& changes);

 private:
  Rows rows_;
  std::uint64_t transactions_ = 0;
  bool failing_ = false;
};

}  // namespace prefs
