#include "platform/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <bit>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/prefs/SqlitePrefsOpener.h"

namespace prefs {

PrefsOpenResult SqlitePrefsStore::Open(const std::filesystem::path& folder, const SqlitePrefsOptions& options) {
  return SqlitePrefsOpener(folder, options).Run();
}

PrefsOpenResult SqlitePrefsStore::OpenReadOnly(const std::filesystem::path& folder) {
  const SqlitePrefsOptions options;
  return SqlitePrefsOpener(folder, options, SqlitePrefsOpener::Mode::ReadOnly).Run();
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
  // Members are destroyed only after this body has run, so the statements are finalized by hand
  // first. With any of them alive, sqlite3_close_v2 would keep the connection, and its file lock,
  // until the last one went.
  begin_ = {};
  commit_ = {};
  rollback_ = {};
  upsert_ = {};
  delete_ = {};
  deleteAll_ = {};
  sqlite3_close_v2(db_);
}

bool SqlitePrefsStore::Prepare() {
  // IMMEDIATE takes the write lock at BEGIN, so a lock conflict shows up before any row is
  // touched.
  begin_ = SqliteStatement(db_, "BEGIN IMMEDIATE");
  commit_ = SqliteStatement(db_, "COMMIT");
  rollback_ = SqliteStatement(db_, "ROLLBACK");
  upsert_ = SqliteStatement(db_,
                            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  delete_ = SqliteStatement(db_, "DELETE FROM prefs WHERE key = ?1");
  deleteAll_ = SqliteStatement(db_, "DELETE FROM prefs");
  return begin_.Valid() && commit_.Valid() && rollback_.Valid() && upsert_.Valid() && delete_.Valid() &&
         deleteAll_.Valid();
}

void SqlitePrefsStore::Probe(CommitStage stage, int statement) const {
  if (probe_) probe_(stage, statement);
}

bool SqlitePrefsStore::Run(SqliteStatement& statement, const char* step) {
  const int rc = statement.Step();
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    statement.Reset();
    return true;
  }
  // The message first: the reset and the rollback replace it.
  const std::string message = std::string(sqlite3_errmsg(db_)) + " (SQLite code " +
                              std::to_string(sqlite3_extended_errcode(db_)) + ")";
  statement.Reset();
  // Zero means a transaction is still open. It is not after a failed BEGIN, or when SQLite has
  // rolled back by itself, as it may on a full disk; ROLLBACK would then be an error of its own.
  if (sqlite3_get_autocommit(db_) == 0) {
    rollback_.Step();
    rollback_.Reset();
  }
  if (logged_.insert(message).second) {
    engine::Log::Error("prefs: saving to " + file_.string() + " failed at " + step + ": " + message +
                       "; the changes are kept and the next save retries them");
  }
  return false;
}

bool SqlitePrefsStore::Commit(const PrefsChanges& changes) {
  Probe(CommitStage::BeforeBegin, -1);
  if (!Run(begin_, "BEGIN")) return false;
  int statement = 0;
  // Must come before the keys, or it would wipe the rows written by the same batch. With deleteAll
  // and two keys, the probe sees statements 0, 1 and 2.
  if (changes.deleteAll) {
    if (!Run(deleteAll_, "DELETE")) return false;
    Probe(CommitStage::AfterStatement, statement++);
  }
  for (const auto& [key, value] : changes.keys) {
    // A key without a value is a deletion.
    SqliteStatement& s = value ? upsert_ : delete_;
    s.BindKey(1, key);
    if (value) {
      // The variant's index is stored as the type, so reordering its alternatives would change the
      // meaning of existing rows.
      s.BindInt64(2, static_cast<std::int64_t>(value->index()));
      if (const auto* i = std::get_if<std::int32_t>(&*value)) {
        s.BindInt64(3, *i);
      } else if (const auto* f = std::get_if<float>(&*value)) {
        // The bits as an unsigned integer: SQLite would store a NaN REAL as NULL.
        s.BindInt64(3, static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(*f)));
      } else {
        s.BindBlob(3, std::get<std::string>(*value));
      }
    }
    if (!Run(s, value ? "INSERT" : "DELETE")) return false;
    Probe(CommitStage::AfterStatement, statement++);
  }
  Probe(CommitStage::BeforeCommit, -1);
  if (!Run(commit_, "COMMIT")) return false;
  Probe(CommitStage::AfterCommit, -1);
  logged_.clear();
  return true;
}

// SQLite does not lower the limit below the current page count, so a small value stops growth but
// cuts nothing off.
void SqlitePrefsStore::SetPageLimit(std::optional<std::uint32_t> pages) {
  // An integer of ours, not data: the one statement built from text.
  const std::string sql = "PRAGMA max_page_count = " + std::to_string(pages ? *pages : 0xfffffffeu);
  sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::int64_t SqlitePrefsStore::PageCount() const {
  SqliteStatement s(db_, "PRAGMA page_count");
  return s.Step() == SQLITE_ROW ? s.ColumnInt64(0) : -1;
}

std::string SqlitePrefsStore::IntegrityCheck() const {
  SqliteStatement s(db_, "PRAGMA integrity_check");
  if (!s.Valid()) return sqlite3_errmsg(db_);
  if (s.Step() != SQLITE_ROW) return sqlite3_errmsg(db_);
  return s.ColumnBytes(0);
}

}  // namespace prefs
