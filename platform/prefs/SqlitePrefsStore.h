#pragma once
// The on-disk store: one SQLite file, <folder>/prefs.db, in WAL mode, held under SQLite's exclusive
// lock from Open until the store is destroyed. Each Save is one transaction of fixed prepared
// statements with bound parameters. A failed commit rolls back, keeps memory and the pending changes,
// and logs each distinct SQLite message once until a commit succeeds.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/prefs/CommitStage.h"
#include "platform/prefs/PrefsOpenResult.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqlitePrefsOptions.h"
#include "platform/prefs/SqliteStatement.h"

struct sqlite3;

namespace prefs {

class SqlitePrefsStore final : public PrefsStore {
 public:
  // `stage` and, for AfterStatement, the statement's index in the transaction (from 0).
  using CommitProbe = std::function<void(CommitStage stage, int statement)>;

  static constexpr std::int64_t kApplicationId = 0x4D524C4F;
  static constexpr std::int64_t kUserVersion = 1;
  static constexpr const char* kFileName = "prefs.db";

  // Creates the folder when missing; see PrefsOpenOutcome for what each outcome leaves behind.
  static PrefsOpenResult Open(const std::filesystem::path& folder, const SqlitePrefsOptions& options = {});
  // Reads the store in `folder` without creating, moving or changing anything: Opened gives a copy in
  // memory; Missing, Damaged, Refused, InUse and Unusable give no store.
  static PrefsOpenResult OpenReadOnly(const std::filesystem::path& folder);

  ~SqlitePrefsStore() override;

  const std::filesystem::path& File() const { return file_; }

  // Test hooks: a probe called at each stage of a commit, and a page limit that simulates a full disk
  // (none lifts it).
  void SetCommitProbe(CommitProbe probe) { probe_ = std::move(probe); }
  void SetPageLimit(std::optional<std::uint32_t> pages);
  std::int64_t PageCount() const;
  // "ok" for a sound file; otherwise the first problem SQLite reports.
  std::string IntegrityCheck() const;

 protected:
  bool Commit(const PrefsChanges& changes) override;

 private:
  SqlitePrefsStore(sqlite3* db, std::filesystem::path file);
  bool Prepare();
  void Probe(CommitStage stage, int statement) const;
  // Steps and resets one statement; on failure rolls back and logs the message once.
  bool Run(SqliteStatement& statement, const char* step);

  sqlite3* db_;
  std::filesystem::path file_;
  CommitProbe probe_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
  // Messages logged since the last successful commit.
  std::set<std::string> logged_;

  friend class SqlitePrefsOpener;
};

}  // namespace prefs
