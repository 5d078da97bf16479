#pragma once
// The key-value preferences store: typed entries in memory, committed by a back end in one transaction
// per Save. Keys and strings are byte strings (any bytes); reads always see the latest write. The batch
// and commit bookkeeping lives here; a back end only implements Commit. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsChanges.h"
#include "platform/prefs/PrefsEntry.h"
#include "platform/prefs/PrefsValue.h"

namespace prefs {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Replace the entry and its type at once, in memory.
  void SetString(std::string_view key, std::string_view bytes);
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);

  // The value when the entry has that type; `def` when it is missing or of another type.
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  // True for an entry of any type, an empty string included.
  bool HasKey(std::string_view key) const;
  const PrefsValue* Find(std::string_view key) const;

  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every change since the last commit in one transaction; false only when that write failed
  // (the changes stay pending and the next Save retries them). Nothing changed: no transaction. Inside
  // a batch it only marks that a commit is wanted.
  bool Save();

  // Every entry, sorted by key bytes.
  std::vector<PrefsEntry> Entries() const;
  std::size_t KeyCount() const { return entries_.size(); }
  // Transactions committed by this store.
  std::uint64_t CommitCount() const { return commitCount_; }
  bool HasPendingChanges() const { return !pending_.Empty(); }

  // Batches nest; PrefsBatch drives these. EndBatch closes one level; closing the outermost runs the
  // Save asked for inside it and returns its result (true when none was asked).
  void BeginBatch() { ++batchDepth_; }
  bool EndBatch();
  int BatchDepth() const { return batchDepth_; }

 protected:
  PrefsStore() = default;
  // The committed state a back end read at open; it is not a change.
  void Restore(std::map<std::string, PrefsValue, std::less<>> committed);
  // One transaction with exactly these changes: all of them or none.
  virtual bool Commit(const PrefsChanges& changes) = 0;

 private:
  void Put(std::string_view key, PrefsValue value);
  bool CommitPending();

  std::map<std::string, PrefsValue, std::less<>> entries_;
  PrefsChanges pending_;
  int batchDepth_ = 0;
  bool saveWanted_ = false;
  std::uint64_t commitCount_ = 0;
};

}  // namespace prefs
