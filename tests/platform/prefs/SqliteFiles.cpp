/*
 * Healthy files are made by opening the real store in a folder, setting entries and saving;
 * foreign ones are made by running SQL through the SQLite C API. Damaged ones start from a healthy
 * file whose bytes are read back, altered and written over it, or are plain junk bytes. The
 * recipes in the table all act on `prefs.db` in the folder they are given, and they run only when
 * a caller invokes `make`. Failures while building a store or running SQL are thrown, so a test
 * does not carry on with a half-made file.
 */
#include "tests/platform/prefs/SqliteFiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/prefs/SqlitePrefsStore.h"

namespace prefstest {

namespace fs = std::filesystem;

const std::string kOurTable =
    "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), "
    "value NOT NULL) WITHOUT ROWID";
const std::string kOurId = "PRAGMA application_id = 0x4D524C4F";

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators copy bytes as they are, without skipping whitespace; a file that can't
  // be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // Truncation matters when the new content is shorter than the old: without it, the tail of the
  // old file would remain.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void MakeGoodStore(const std::filesystem::path& folder, int keys, std::size_t valueSize) {
  prefs::PrefsOpenResult result = prefs::SqlitePrefsStore::Open(folder);
  if (!result.store) throw std::runtime_error("MakeGoodStore: no store");
  for (int i = 0; i < keys; ++i) {
    // The fill letter repeats every 26 keys: key0 and key26 are both filled with 'a', key1 with
    // 'b'.
    result.store->SetString("key" + std::to_string(i), std::string(valueSize, static_cast<char>('a' + i % 26)));
  }
  if (!result.store->Save()) throw std::runtime_error("MakeGoodStore: save failed");
}

void MakeRawDatabase(const std::filesystem::path& file, const std::vector<std::string>& statements) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("MakeRawDatabase: open");
  for (const std::string& sql : statements) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      // The message belongs to SQLite, so it is copied before being freed, and the connection is
      // closed before the throw.
      const std::string text = error != nullptr ? error : "?";
      sqlite3_free(error);
      sqlite3_close(db);
      throw std::runtime_error("MakeRawDatabase: " + sql + ": " + text);
    }
  }
  sqlite3_close(db);
}

std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // an empty prefix matches every name.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  // Directory iteration has no defined order, so sorting is what makes the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

void GoodStoreThen(const fs::path& folder, const std::function<void(std::string&)>& damage) {
  // 300 values of 200 bytes are 60,000 bytes of content, which spreads the table over many pages.
  MakeGoodStore(folder, 300, 200);
  std::string bytes = ReadBytes(folder / "prefs.db");
  damage(bytes);
  WriteBytes(folder / "prefs.db", bytes);
}

}  // namespace

const std::vector<DamagedStore>& DamagedStores() {
  // Built once, on the first call. The lambdas read `kOurTable` and `kOurId` when they run, not
  // when the list is built.
  static const std::vector<DamagedStore> stores = {
      {"NotADatabase", [](const fs::path& f) { WriteBytes(f / "prefs.db", std::string(5000, 'x')); },
       "file is not a database"},
      {"NotADatabaseWithItsWal",
       [](const fs::path& f) {
         WriteBytes(f / "prefs.db", "SQLite format 2? no, some text that only looks like a header");
         WriteBytes(f / "prefs.db-wal", "stale log");
       },
       "not a database"},
      {"Truncated", [](const fs::path& f) { GoodStoreThen(f, [](std::string& b) { b.resize(b.size() / 2); }); }, ""},
      {"FailsQuickCheck",
       [](const fs::path& f) {
         GoodStoreThen(f, [](std::string& b) {
           // Overwrites 192 bytes from offset 12296, leaving the file's header and its length as
           // they were.
           for (std::size_t i = 4096 * 3 + 8; i < 4096 * 3 + 200; ++i) b[i] = '\x55';
         });
       },
       ""},
      {"AnotherApplication",
       [](const fs::path& f) {
         // Version and table are the store's own, so the application id is what sets this file
         // apart.
         MakeRawDatabase(f / "prefs.db", {"PRAGMA application_id = 1234", "PRAGMA user_version = 1", kOurTable});
       },
       "another application"},
      {"NoPrefsTable",
       [](const fs::path& f) { MakeRawDatabase(f / "prefs.db", {kOurId, "PRAGMA user_version = 1", "CREATE TABLE other(x)"}); },
       "no prefs table"},
      {"AnotherLayout",
       [](const fs::path& f) {
         MakeRawDatabase(f / "prefs.db",
                         {kOurId, "PRAGMA user_version = 1", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"});
       },
       "another layout"},
      {"ATableWithRowids",
       [](const fs::path& f) {
         // The columns match `kOurTable` in name and type, but without the WITHOUT ROWID clause
         // SQLite keeps an implicit rowid.
         MakeRawDatabase(f / "prefs.db", {kOurId, "PRAGMA user_version = 1",
                                          "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, "
                                          "value NOT NULL)"});
       },
       "another layout"},
  };
  return stores;
}

}  // namespace prefstest
