#pragma once
// The steps of SqlitePrefsStore::Open: take the folder and the exclusive lock, check the file, move an
// unreadable one aside (never overwriting or deleting anything), create the schema, read every row.
#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs/PrefsOpenResult.h"
#include "platform/prefs/SqlitePrefsOptions.h"

struct sqlite3;

namespace prefs {

class SqlitePrefsOpener {
 public:
  SqlitePrefsOpener(std::filesystem::path folder, const SqlitePrefsOptions& options);
  PrefsOpenResult Run();

 private:
  enum class Verdict { Good, Fresh, Corrupt, Newer, Busy, Failed };
  struct Attempt {
    Verdict verdict = Verdict::Failed;
    sqlite3* db = nullptr;
    std::string reason;
  };

  Attempt OpenFile();
  Verdict CheckExisting(sqlite3* db, std::string& reason);
  bool CreateSchema(sqlite3* db, std::string& reason);
  bool MoveAside(std::filesystem::path& movedTo, std::string& reason);
  PrefsOpenResult Finish(PrefsOpenOutcome outcome, sqlite3* db);
  PrefsOpenResult Unusable(std::string reason);

  std::filesystem::path folder_;
  std::filesystem::path file_;
  const SqlitePrefsOptions& options_;
};

}  // namespace prefs
