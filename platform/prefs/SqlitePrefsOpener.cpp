#include "platform/prefs/SqlitePrefsOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <bit>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/prefs/CEscape.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/MemoryPrefsDisk.h"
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

// What is beside the store: SQLite's log files.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

enum class Header { Sqlite, NotSqlite, Unreadable };

// Reads the first 100 bytes without SQLite; a file that cannot be opened or read is not judged.
Header ReadHeader(const std::filesystem::path& file, std::string& reason) {
  static const char kMagic[] = "SQLite format 3";  // and its NUL: 16 bytes
  // O_NONBLOCK: a FIFO in the store's place must not hang the start.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = "cannot open " + file.string() + ": " + std::strerror(errno);
    return Header::Unreadable;
  }
  char header[100];
  std::size_t have = 0;
  while (have < sizeof header) {
    const ssize_t n = ::read(fd, header + have, sizeof header - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = "cannot read " + file.string() + ": " + std::strerror(errno);
      ::close(fd);
      return Header::Unreadable;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (have < sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    reason = "file is not a database (no SQLite header)";
    return Header::NotSqlite;
  }
  return Header::Sqlite;
}

// The size of a path that exists (0 for none); false with `reason` when it cannot be looked at.
bool SizeOf(const std::filesystem::path& path, bool& exists, std::uintmax_t& size, bool& regular,
            std::string& reason) {
  struct stat info {};
  exists = false;
  size = 0;
  regular = false;
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    reason = "cannot look at " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  exists = true;
  regular = S_ISREG(info.st_mode);
  size = static_cast<std::uintmax_t>(info.st_size);
  return true;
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

SqlitePrefsOpener::SqlitePrefsOpener(std::filesystem::path folder, const SqlitePrefsOptions& options, Mode mode)
    : folder_(std::move(folder)), file_(folder_ / SqlitePrefsStore::kFileName), options_(options), mode_(mode) {}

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
  const bool readOnly = mode_ == Mode::ReadOnly;
  Attempt attempt;
  auto verdict = [&](Verdict v, std::string reason) {
    attempt.verdict = v;
    attempt.reason = std::move(reason);
    return attempt;
  };
  bool exists = false;
  bool regular = false;
  std::uintmax_t size = 0;
  std::string reason;
  if (!SizeOf(file_, exists, size, regular, reason)) return verdict(Verdict::Failed, reason);
  if (exists && !regular) return verdict(Verdict::Failed, file_.string() + " is not a regular file");
  const std::filesystem::path walFile = file_.string() + "-wal";
  const std::filesystem::path journalFile = file_.string() + "-journal";
  bool walExists = false;
  std::uintmax_t walSize = 0;
  bool journalExists = false;
  std::uintmax_t journalSize = 0;
  bool sideRegular = false;
  if (!SizeOf(walFile, walExists, walSize, sideRegular, reason) ||
      !SizeOf(journalFile, journalExists, journalSize, sideRegular, reason)) {
    return verdict(Verdict::Failed, reason);
  }
  // SQLite deletes the log beside an empty database: the log may hold everything.
  if (size == 0 && walSize > 0) {
    return verdict(Verdict::Corrupt, file_.string() + (exists ? " is empty" : " is missing") + " but " +
                                         walFile.string() + " beside it holds " + std::to_string(walSize) + " bytes");
  }
  if (size == 0 && readOnly) return verdict(Verdict::Missing, "");
  // A file that is not SQLite at all is judged before SQLite opens it, so that SQLite never touches the
  // log beside a file that will be moved aside. With a journal beside it, an interrupted transaction
  // may be all that is wrong: SQLite rolls it back first.
  if (size > 0 && journalSize == 0) {
    switch (ReadHeader(file_, reason)) {
      case Header::Unreadable:
        return verdict(Verdict::Failed, reason);
      case Header::NotSqlite:
        return verdict(Verdict::Corrupt, reason);
      case Header::Sqlite:
        break;
    }
  }
  if (readOnly && journalSize > 0) {
    return verdict(Verdict::Failed, "an interrupted save left " + journalFile.string() +
                                        "; murlo rolls it back when it next starts");
  }
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (readOnly ? 0 : SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(file_.c_str(), &db, flags, nullptr);
  auto fail = [&](Verdict v, std::string why) {
    if (sqlite3_get_autocommit(db) == 0) Exec(db, "ROLLBACK");
    sqlite3_close_v2(db);
    return verdict(v, std::move(why));
  };
  if (rc != SQLITE_OK) return fail(Verdict::Failed, Message(db));
  sqlite3_extended_result_codes(db, 1);
  // Judging must not change the files: a log found beside the store is neither checkpointed into it
  // nor deleted when this connection closes, unless the store turns out good.
  auto keepLog = [&](int on) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on, nullptr);
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
  };
  if (walExists) keepLog(1);
  // The exclusive lock before the first access: a second process gets SQLITE_BUSY at once (no busy
  // wait), and no shared-memory file is made or touched.
  if (Exec(db, "PRAGMA locking_mode = EXCLUSIVE") != SQLITE_OK) return fail(Verdict::Failed, Message(db));
  if (readOnly && Exec(db, "PRAGMA query_only = ON") != SQLITE_OK) return fail(Verdict::Failed, Message(db));
  auto classify = [&](int code) {
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
      return fail(Verdict::Busy, "it is held by another process");
    }
    return fail(IsCorruption(code) ? Verdict::Corrupt : Verdict::Failed, Message(db));
  };
  // The first read rolls back a transaction that a killed process left in the journal.
  rc = Exec(db, readOnly ? "BEGIN" : "BEGIN EXCLUSIVE");
  if (rc != SQLITE_OK) return classify(rc);
  // A read takes the lock, so a held store answers SQLITE_BUSY here when BEGIN took none.
  {
    SqliteStatement count(db, "PRAGMA page_count");
    rc = count.Valid() ? count.Step() : count.PrepareCode();
    if (rc != SQLITE_ROW) return classify(rc);
  }
  // No pages on disk once SQLite has recovered: a first start that never committed.
  bool pagesExist = false;
  std::uintmax_t pagesSize = 0;
  if (!SizeOf(file_, pagesExist, pagesSize, regular, reason)) return fail(Verdict::Failed, reason);
  const bool pages = pagesSize > 0;
  if (!pages) {
    if (readOnly) return fail(Verdict::Missing, "");
    if (!CreateSchema(db, reason)) return fail(Verdict::Failed, reason);
  } else {
    const Verdict judged = CheckExisting(db, reason);
    if (judged != Verdict::Good) return fail(judged, reason);
  }
  if (readOnly) {
    attempt.verdict = Verdict::Good;
    attempt.db = db;
    return attempt;
  }
  // Ours: from here on the log is the store's own again.
  if (walExists) keepLog(0);
  rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK) return fail(IsCorruption(rc) ? Verdict::Corrupt : Verdict::Failed, Message(db));
  {
    SqliteStatement wal(db, "PRAGMA journal_mode = WAL");
    if (!wal.Valid() || wal.Step() != SQLITE_ROW || wal.ColumnBytes(0) != "wal") {
      return fail(Verdict::Failed, "cannot use the write-ahead log: " + Message(db));
    }
  }
  if (Exec(db, options_.fullSync ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL") != SQLITE_OK) {
    return fail(Verdict::Failed, Message(db));
  }
  // Our statements bind the type from the value itself (0, 1 or 2), so the CHECK cannot fail for them;
  // checking it would make SQLite open a statement journal for every upsert, about ten times the cost.
  // Rows written by anything else are still checked when they are read.
  if (Exec(db, "PRAGMA ignore_check_constraints = ON") != SQLITE_OK) return fail(Verdict::Failed, Message(db));
  attempt.verdict = pages ? Verdict::Good : Verdict::Fresh;
  attempt.db = db;
  return attempt;
}

bool SqlitePrefsOpener::MoveAside(PrefsOpenResult& result, std::string& reason) {
  auto taken = [](const std::filesystem::path& target) {
    if (Exists(target)) return true;
    for (const char* side : kSideFiles) {
      if (Exists(target.string() + side)) return true;
    }
    return false;
  };
  const std::string base = file_.filename().string() + ".corrupt-" + UtcStamp();
  std::filesystem::path target = folder_ / base;
  for (int n = 2; taken(target); ++n) target = folder_ / (base + "-" + std::to_string(n));
  const auto move = options_.move ? options_.move : MoveNoReplace;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves = {{file_, target}};
  for (const char* side : kSideFiles) moves.emplace_back(file_.string() + side, target.string() + side);
  for (const auto& [from, to] : moves) {
    if (!Exists(from)) continue;
    if (!move(from, to)) {
      reason = "cannot move " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
      return false;
    }
    result.movedFiles.push_back(from);
  }
  result.movedTo = target;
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

PrefsOpenOutcome SqlitePrefsOpener::ReadOnlyOutcome(Verdict verdict) {
  switch (verdict) {
    case Verdict::Good:
      return PrefsOpenOutcome::Opened;
    case Verdict::Fresh:
    case Verdict::Missing:
      return PrefsOpenOutcome::Missing;
    case Verdict::Corrupt:
      return PrefsOpenOutcome::Damaged;
    case Verdict::Newer:
      return PrefsOpenOutcome::Refused;
    case Verdict::Busy:
      return PrefsOpenOutcome::InUse;
    case Verdict::Failed:
      break;
  }
  return PrefsOpenOutcome::Unusable;
}

PrefsOpenResult SqlitePrefsOpener::RunReadOnly() {
  PrefsOpenResult result;
  result.file = file_;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder_, ec))) {
    result.outcome = PrefsOpenOutcome::Missing;
    return result;
  }
  Attempt attempt = OpenFile();
  result.reason = attempt.reason;
  if (attempt.verdict != Verdict::Good) {
    result.outcome = ReadOnlyOutcome(attempt.verdict);
    return result;
  }
  std::map<std::string, PrefsValue, std::less<>> rows;
  std::string reason;
  const bool read = ReadRows(attempt.db, rows, reason);
  Exec(attempt.db, "ROLLBACK");
  sqlite3_close_v2(attempt.db);
  if (!read) {
    result.outcome = PrefsOpenOutcome::Unusable;
    result.reason = "cannot read " + file_.string() + ": " + reason;
    return result;
  }
  PrefsChanges copy;
  for (auto& [key, value] : rows) copy.keys.emplace(key, std::move(value));
  auto disk = std::make_shared<MemoryPrefsDisk>();
  disk->Apply(copy);
  result.outcome = PrefsOpenOutcome::Opened;
  result.store = std::make_unique<MemoryPrefsStore>(std::move(disk));
  return result;
}

PrefsOpenResult SqlitePrefsOpener::Run() {
  if (mode_ == Mode::ReadOnly) return RunReadOnly();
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
    case Verdict::Missing:
    case Verdict::Failed:
      return Unusable(attempt.reason);
    case Verdict::Corrupt:
      break;
  }

  PrefsOpenResult result;
  if (!MoveAside(result, error)) return Unusable(attempt.reason + "; " + error);
  std::string moves;
  for (const std::filesystem::path& from : result.movedFiles) {
    moves += (moves.empty() ? "" : ", ") + from.string() + " to " +
             result.movedTo.string() + from.string().substr(file_.string().size());
  }
  engine::Log::Error("prefs: " + file_.string() + " could not be read (" + attempt.reason + "); moved " + moves +
                     " and started a fresh store");
  Attempt fresh = OpenFile();
  if (fresh.verdict != Verdict::Fresh) return Unusable(fresh.reason);
  PrefsOpenResult opened = Finish(PrefsOpenOutcome::MovedAside, fresh.db);
  opened.movedTo = result.movedTo;
  opened.movedFiles = std::move(result.movedFiles);
  opened.reason = attempt.reason;
  return opened;
}

}  // namespace prefs
