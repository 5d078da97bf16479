#pragma once
// The steps of SqlitePrefsStore::Open: take the folder and the exclusive lock, let SQLite recover an
// interrupted transaction, judge the file without changing it (a -wal beside it stays as it is), move a
// damaged one aside (never overwriting or deleting anything), create the schema, read every row. The
// read-only form takes the same steps up to the judgement and reads the rows; it never creates, moves
// or changes a file.
#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs/PrefsOpenResult.h"
#include "platform/prefs/SqlitePrefsOptions.h"

struct sqlite3;

namespace prefs {

class SqlitePrefsOpener {
 public:
  enum class Mode { ReadWrite, ReadOnly };

  SqlitePrefsOpener(std::filesystem::path folder, const SqlitePrefsOptions& options, Mode mode = Mode::ReadWrite);
  PrefsOpenResult Run();

 private:
  enum class Verdict { Good, Fresh, Missing, Corrupt, Newer, Busy, Failed };
  struct Attempt {
    Verdict verdict = Verdict::Failed;
    sqlite3* db = nullptr;
    std::string reason;
  };

  Attempt OpenFile();
  Verdict CheckExisting(sqlite3* db, std::string& reason);
  bool CreateSchema(sqlite3* db, std::string& reason);
  bool MoveAside(PrefsOpenResult& result, std::string& reason);
  PrefsOpenResult Finish(PrefsOpenOutcome outcome, sqlite3* db);
  PrefsOpenResult Unusable(std::string reason);
  PrefsOpenResult RunReadOnly();
  // What a read-only open reports for a verdict.
  static PrefsOpenOutcome ReadOnlyOutcome(Verdict verdict);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  const SqlitePrefsOptions& options_;
  Mode mode_;
};

}  // namespace prefs
