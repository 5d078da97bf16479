/*
 * Opens the SQLite file behind the store, or sets a damaged one aside and starts a new one. Run
 * drives the work: OpenFile locks and checks the file and returns a verdict, with a connection
 * only when the file is good or fresh, and Finish turns that connection into a store. A corrupt
 * verdict leads through MoveAside to a second OpenFile; a failed one ends in Unusable, which
 * supplies an in-memory store. The lock comes before the checks, and the switch to the write-ahead
 * log only after them, so a file that fails them is not converted.
 */
#include "platform/prefs/SqlitePrefsOpener.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <bit>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/engine/core/Log.h"
#include "platform/prefs/CEscape.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/prefs/SqliteStatement.h"

namespace prefs {
namespace {

// SQLite keeps only the latest call's error, so this must run before the connection is used again
// or closed.
std::string Message(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (SQLite code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

bool IsCorruption(int rc) {
  // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_INDEX is 779, and
  // 779 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Renames without replacing: renameat2 where the file system has it, else a hard link and an unlink.
bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These two errors mean that the flag or the call is not supported here; any other, such as
  // EEXIST for a taken target, is final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // link fails when `to` exists, which keeps the no-replace rule on this path too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  return ::unlink(from.c_str()) == 0;
}

// Whole seconds only: two calls within one second return the same text, and MoveAside settles such
// clashes with a number.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

bool HasSqliteHeader(const std::filesystem::path& file) {
  static const char kMagic[] = "SQLite format 3";  // and its NUL: 16 bytes
  std::ifstream in(file, std::ios::binary);
  char header[100];
  // A file shorter than the 100-byte SQLite header fails here, even if it starts with the right
  // magic.
  if (!in.read(header, sizeof header)) return false;
  return std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The rows of the table; a row with an unknown type or a value of the wrong storage class is skipped
// with a warning naming its key.
bool ReadRows(sqlite3* db, std::map<std::string, PrefsValue, std::less<>>& rows, std::string& reason) {
  SqliteStatement select(db, "SELECT key, type, value FROM prefs");
  if (!select.Valid()) {
    reason = Message(db);
    return false;
  }
  int rc = 0;
  while ((rc = select.Step()) == SQLITE_ROW) {
    // The class is read before the bytes, because reading a column as another type may convert it
    // and leave its reported type undefined.
    const int keyClass = select.ColumnType(0);
    const std::string key = select.ColumnBytes(0);
    auto skip = [&](const std::string& why) {
      engine::Log::Warning("prefs: skipped the stored row \"" + CEscape(key) + "\": " + why);
    };
    if (keyClass != SQLITE_TEXT && keyClass != SQLITE_BLOB) {
      skip("its key is not text");
      continue;
    }
    // A type not stored as an integer becomes -1, which ends in the unknown type branch.
    const std::int64_t type = select.ColumnType(1) == SQLITE_INTEGER ? select.ColumnInt64(1) : -1;
    const int valueClass = select.ColumnType(2);
    PrefsValue value;
    if (type == 0) {
      const std::int64_t v = select.ColumnInt64(2);
      // The value is read as 64 bits so that its range can be tested before narrowing: 2147483648
      // is skipped, not wrapped to -2147483648.
      if (valueClass != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) {
        skip("an int entry whose value is not a 32-bit integer");
        continue;
      }
      value = static_cast<std::int32_t>(v);
    } else if (type == 1) {
      const std::int64_t v = select.ColumnInt64(2);
      if (valueClass != SQLITE_INTEGER || v < 0 || v > UINT32_MAX) {
        skip("a float entry whose value is not 32 bits");
        continue;
      }
      // The integer is the float's bit pattern: 1065353216 is 0x3f800000, which gives 1.0f.
      value = std::bit_cast<float>(static_cast<std::uint32_t>(v));
    } else if (type == 2) {
      if (valueClass != SQLITE_BLOB) {
        skip("a string entry whose value is not a blob");
        continue;
      }
      value = select.ColumnBytes(2);
    } else {
      skip("unknown type");
      continue;
    }
    // SQLite treats a TEXT and a BLOB key with the same bytes as different, so both rows can
    // exist; the first one read wins.
    if (!rows.emplace(key, std::move(value)).second) skip("a second row with the same key bytes");
  }
  // The loop also ends on an error, so anything but SQLITE_DONE fails the read, and the rows
  // gathered so far must not be used.
  if (rc != SQLITE_DONE) {
    reason = Message(db);
    return false;
  }
  return true;
}

}  // namespace

// The parameter has been moved from by the time file_ is built, so file_ uses the member folder_,
// which must be declared before it.
SqlitePrefsOpener::SqlitePrefsOpener(std::filesystem::path folder, const SqlitePrefsOptions& options)
    : folder_(std::move(folder)), file_(folder_ / SqlitePrefsStore::kFileName), options_(options) {}

PrefsOpenResult SqlitePrefsOpener::Unusable(std::string reason) {
  engine::Log::Error("prefs: the data folder " + folder_.string() + " cannot be used (" + reason +
                     "); progress will not be saved in this run");
  PrefsOpenResult result;
  result.outcome = PrefsOpenOutcome::Unusable;
  result.store = std::make_unique<MemoryPrefsStore>();
  result.file = file_;
  result.reason = std::move(reason);
  return result;
}

// Judges the file in stages: integrity, application, version, layout. The version test must
// precede the layout test, so that a newer file with a different table is refused and left in
// place, not called corrupt and moved aside.
SqlitePrefsOpener::Verdict SqlitePrefsOpener::CheckExisting(sqlite3* db, std::string& reason) {
  {
    SqliteStatement check(db, "PRAGMA quick_check");
    if (!check.Valid()) {
      reason = Message(db);
      return IsCorruption(check.PrepareCode()) ? Verdict::Corrupt : Verdict::Failed;
    }
    const int rc = check.Step();
    if (rc != SQLITE_ROW) {
      reason = Message(db);
      return IsCorruption(rc) ? Verdict::Corrupt : Verdict::Failed;
    }
    // quick_check reports through rows: a single "ok" for a sound file, otherwise the problems it
    // found, of which the first becomes the reason.
    const std::string first = check.ColumnBytes(0);
    if (first != "ok") {
      reason = "the integrity check failed: " + first;
      return Verdict::Corrupt;
    }
  }
  auto pragmaInt = [&](const char* sql, std::int64_t& out) {
    SqliteStatement s(db, sql);
    if (!s.Valid() || s.Step() != SQLITE_ROW) return false;
    out = s.ColumnInt64(0);
    return true;
  };
  std::int64_t applicationId = 0;
  std::int64_t userVersion = 0;
  if (!pragmaInt("PRAGMA application_id", applicationId) || !pragmaInt("PRAGMA user_version", userVersion)) {
    reason = Message(db);
    return Verdict::Corrupt;
  }
  if (applicationId != SqlitePrefsStore::kApplicationId) {
    reason = "it belongs to another application (application_id " + std::to_string(applicationId) + ")";
    return Verdict::Corrupt;
  }
  if (userVersion > SqlitePrefsStore::kUserVersion) {
    reason = "it was written by a newer murlo (store version " + std::to_string(userVersion) + ")";
    return Verdict::Newer;
  }
  // The table's layout: exactly (key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value NOT NULL),
  // without rowid.
  struct Column {
    const char* name;
    const char* type;
    std::int64_t pk;
  };
  static const Column kColumns[] = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "", 0}};
  SqliteStatement info(db, "PRAGMA table_info(prefs)");
  std::size_t count = 0;
  bool layoutOk = info.Valid();
  while (layoutOk && info.Step() == SQLITE_ROW) {
    if (count >= std::size(kColumns)) {
      layoutOk = false;
      break;
    }
    const Column& want = kColumns[count++];
    // A table_info row holds cid, name, type, notnull, dflt_value and pk, so index 3 is the NOT
    // NULL flag and index 5 the column's place in the primary key.
    layoutOk = info.ColumnBytes(1) == want.name && info.ColumnBytes(2) == want.type && info.ColumnInt64(3) == 1 &&
               info.ColumnInt64(5) == want.pk;
  }
  if (layoutOk && count == std::size(kColumns)) {
    // A table with a rowid answers this query; ours has none.
    layoutOk = !SqliteStatement(db, "SELECT rowid FROM prefs").Valid();
  }
  // A missing table yields no rows, not an error, so count stays 0 and selects the first reason. A
  // lower store version is rejected like a wrong layout, as nothing here upgrades one.
  if (!layoutOk || count != std::size(kColumns) || userVersion < SqlitePrefsStore::kUserVersion) {
    reason = count == 0 ? "it has no prefs table" : "its prefs table has another layout";
    return Verdict::Corrupt;
  }
  return Verdict::Good;
}

bool SqlitePrefsOpener::CreateSchema(sqlite3* db, std::string& reason) {
  // The two numbers must equal kApplicationId and kUserVersion of SqlitePrefsStore, or the next
  // open would reject the file. All three statements run inside OpenFile's transaction, so a
  // failure part way leaves no half-made schema.
  static const char* const kSchema[] = {
      "PRAGMA application_id = 0x4D524C4F",
      "PRAGMA user_version = 1",
      "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, "
      "type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), "
      "value NOT NULL) WITHOUT ROWID",
  };
  for (const char* sql : kSchema) {
    if (Exec(db, sql) != SQLITE_OK) {
      reason = Message(db);
      return false;
    }
  }
  return true;
}

SqlitePrefsOpener::Attempt SqlitePrefsOpener::OpenFile() {
  Attempt attempt;
  std::error_code ec;
  // An empty file counts as fresh, since SQLite builds a new database in it. When file_size fails
  // it returns the largest value, not 0, so such a file is not taken for a fresh one.
  const bool fresh = !Exists(file_) || std::filesystem::file_size(file_, ec) == 0;
  // A file that is not SQLite at all is judged before SQLite opens it, so that SQLite never touches the
  // log beside a file that will be moved aside.
  if (!fresh && !HasSqliteHeader(file_)) {
    attempt.verdict = Verdict::Corrupt;
    attempt.reason = "file is not a database (no SQLite header)";
    return attempt;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // The exit for failures once SQLite has been called: it rolls back a transaction still open,
  // closes the connection and records the verdict. Callers build the reason from Message(db) as an
  // argument, so the text is copied before the close.
  auto fail = [&](Verdict verdict, std::string reason) {
    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
    sqlite3_close_v2(db);
    attempt.verdict = verdict;
    attempt.reason = std::move(reason);
    return attempt;
  };
  if (rc != SQLITE_OK) return fail(Verdict::Failed, Message(db));
  sqlite3_extended_result_codes(db, 1);
  // The exclusive lock before the first access: a second process gets SQLITE_BUSY at once (no busy
  // wait), and no shared-memory file is made.
  if (Exec(db, "PRAGMA locking_mode = EXCLUSIVE") != SQLITE_OK) return fail(Verdict::Failed, Message(db));
  rc = Exec(db, "BEGIN EXCLUSIVE");
  if (rc != SQLITE_OK) {
    // Extended codes are on, so the mask is needed: SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff is
    // 5, SQLITE_BUSY.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
      return fail(Verdict::Busy, "it is held by another process");
    }
    return fail(IsCorruption(rc) ? Verdict::Corrupt : Verdict::Failed, Message(db));
  }
  std::string reason;
  if (fresh) {
    if (!CreateSchema(db, reason)) return fail(Verdict::Failed, reason);
  } else {
    const Verdict verdict = CheckExisting(db, reason);
    if (verdict != Verdict::Good) return fail(verdict, reason);
  }
  // The transaction must end before the journal mode can change to WAL; exclusive locking mode
  // keeps the file lock across the commit.
  rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK) return fail(IsCorruption(rc) ? Verdict::Corrupt : Verdict::Failed, Message(db));
  {
    SqliteStatement wal(db, "PRAGMA journal_mode = WAL");
    if (!wal.Valid() || wal.Step() != SQLITE_ROW || wal.ColumnBytes(0) != "wal") {
      return fail(Verdict::Failed, "cannot use the write-ahead log: " + Message(db));
    }
  }
  // With the write-ahead log, FULL syncs at each commit; NORMAL syncs less often, so a power cut
  // may undo the latest commits but leaves the database consistent.
  if (Exec(db, options_.fullSync ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL") != SQLITE_OK) {
    return fail(Verdict::Failed, Message(db));
  }
  // Our statements bind the type from the value itself (0, 1 or 2), so the CHECK cannot fail for them;
  // checking it would make SQLite open a statement journal for every upsert, about ten times the cost.
  // Rows written by anything else are still checked when they are read.
  if (Exec(db, "PRAGMA ignore_check_constraints = ON") != SQLITE_OK) return fail(Verdict::Failed, Message(db));
  attempt.verdict = fresh ? Verdict::Fresh : Verdict::Good;
  attempt.db = db;
  return attempt;
}

bool SqlitePrefsOpener::MoveAside(std::filesystem::path& movedTo, std::string& reason) {
  const std::string base = file_.filename().string() + ".corrupt-" + UtcStamp();
  std::filesystem::path target = folder_ / base;
  // Tries base, then base-2, base-3 and so on. The names of the side files must be free as well,
  // so that a leftover log never ends up beside the wrong database.
  for (int n = 2; Exists(target) || Exists(target.string() + "-wal") || Exists(target.string() + "-shm"); ++n) {
    target = folder_ / (base + "-" + std::to_string(n));
  }
  // A function given in the options must set errno when it fails, because the reasons below print
  // it.
  const auto move = options_.move ? options_.move : MoveNoReplace;
  if (!move(file_, target)) {
    reason = "cannot move " + file_.string() + " to " + target.string() + ": " + std::strerror(errno);
    return false;
  }
  // SQLite finds these files by the database's name, so they take the same new name; left behind,
  // they would lie beside the fresh store.
  for (const char* side : {"-wal", "-shm"}) {
    const std::filesystem::path from = file_.string() + side;
    if (!Exists(from)) continue;
    const std::filesystem::path to = target.string() + side;
    if (!move(from, to)) {
      reason = "cannot move " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  movedTo = target;
  return true;
}

PrefsOpenResult SqlitePrefsOpener::Finish(PrefsOpenOutcome outcome, sqlite3* db) {
  std::map<std::string, PrefsValue, std::less<>> rows;
  std::string reason;
  if (!ReadRows(db, rows, reason)) {
    // No store has been given the connection yet, so it is closed here.
    sqlite3_close_v2(db);
    return Unusable("cannot read " + file_.string() + ": " + reason);
  }
  auto store = std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(db, file_));
  if (!store->Prepare()) return Unusable("cannot prepare the statements: " + Message(db));
  // The rows go in as committed state, so the store starts with no pending changes.
  store->Restore(std::move(rows));
  PrefsOpenResult result;
  result.outcome = outcome;
  result.file = file_;
  result.store = std::move(store);
  return result;
}

PrefsOpenResult SqlitePrefsOpener::Run() {
  std::string error;
  if (!DataFolder::Create(folder_, error)) return Unusable(error);

  Attempt attempt = OpenFile();
  PrefsOpenResult refused;
  refused.file = file_;
  switch (attempt.verdict) {
    case Verdict::Good:
      return Finish(PrefsOpenOutcome::Opened, attempt.db);
    case Verdict::Fresh:
      return Finish(PrefsOpenOutcome::Fresh, attempt.db);
    case Verdict::Newer:
      refused.outcome = PrefsOpenOutcome::Refused;
      refused.reason = attempt.reason;
      return refused;
    case Verdict::Busy:
      refused.outcome = PrefsOpenOutcome::InUse;
      refused.reason = attempt.reason;
      return refused;
    case Verdict::Failed:
      return Unusable(attempt.reason);
    // The one verdict that goes on below the switch; the others have returned.
    case Verdict::Corrupt:
      break;
  }

  std::filesystem::path movedTo;
  if (!MoveAside(movedTo, error)) return Unusable(attempt.reason + "; " + error);
  engine::Log::Error("prefs: " + file_.string() + " could not be read (" + attempt.reason + "); moved it to " +
                     movedTo.string() + " and started a fresh store");
  // The old file is out of the way, so this attempt is expected to create a new one. There is no
  // loop: one Run moves a file aside at most once.
  Attempt fresh = OpenFile();
  if (fresh.verdict != Verdict::Fresh) return Unusable(fresh.reason);
  PrefsOpenResult result = Finish(PrefsOpenOutcome::MovedAside, fresh.db);
  result.movedTo = movedTo;
  // The outcome is a working store, yet it keeps the first attempt's reason, so the caller can
  // tell why the old file was set aside.
  result.reason = attempt.reason;
  return result;
}

}  // namespace prefs
