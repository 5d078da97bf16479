#include "tests/support/SqliteFiles.h"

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
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void MakeGoodStore(const std::filesystem::path& folder, int keys, std::size_t valueSize) {
  prefs::PrefsOpenResult result = prefs::SqlitePrefsStore::Open(folder);
  if (!result.store) throw std::runtime_error("MakeGoodStore: no store");
  for (int i = 0; i < keys; ++i) {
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
      const std::string text = error != nullptr ? error : "?";
      sqlite3_free(error);
      sqlite3_close(db);
      throw std::runtime_error("MakeRawDatabase: " + sql + ": " + text);
    }
  }
  sqlite3_close(db);
}

void MakeLiveWalDatabase(const std::filesystem::path& file, const std::vector<std::string>& statements) {
  std::vector<std::string> all = {"PRAGMA journal_mode = WAL"};
  all.insert(all.end(), statements.begin(), statements.end());
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("MakeLiveWalDatabase: open");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  for (const std::string& sql : all) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      const std::string text = sqlite3_errmsg(db);
      sqlite3_close(db);
      throw std::runtime_error("MakeLiveWalDatabase: " + sql + ": " + text);
    }
  }
  sqlite3_close(db);
  if (!fs::exists(file.string() + "-wal") || fs::file_size(file.string() + "-wal") == 0) {
    throw std::runtime_error("MakeLiveWalDatabase: no live -wal");
  }
}

void MakeInterruptedFirstStart(const std::filesystem::path& folder) {
  // Built beside the folder and copied while the transaction is open, as a kill would leave it.
  const fs::path work = folder / "interrupted.tmp";
  fs::create_directory(work);
  const fs::path file = work / "prefs.db";
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("MakeInterruptedFirstStart: open");
  const std::string rows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                           "INSERT INTO prefs SELECT 'key' || i, 2, randomblob(600) FROM n";
  for (const std::string& sql : {std::string("PRAGMA cache_size = 4"), std::string("BEGIN EXCLUSIVE"), kOurId,
                                 std::string("PRAGMA user_version = 1"), kOurTable, rows}) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      const std::string text = sqlite3_errmsg(db);
      sqlite3_close(db);
      throw std::runtime_error("MakeInterruptedFirstStart: " + sql + ": " + text);
    }
  }
  const fs::path journal = file.string() + "-journal";
  if (fs::file_size(file) == 0 || !fs::exists(journal)) {
    sqlite3_close(db);
    throw std::runtime_error("MakeInterruptedFirstStart: no pages spilled before the commit");
  }
  WriteBytes(folder / "prefs.db", ReadBytes(file));
  WriteBytes(folder / "prefs.db-journal", ReadBytes(journal));
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  fs::remove_all(work);
}

std::map<std::string, std::uint64_t> Checksums(const std::filesystem::path& folder) {
  std::map<std::string, std::uint64_t> sums;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // A folder or a FIFO: its kind stands for its bytes.
    if (!entry.is_regular_file()) {
      sums[name] = static_cast<std::uint64_t>(entry.symlink_status().type());
      continue;
    }
    // FNV-1a, 64 bits.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : ReadBytes(entry.path())) {
      hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    sums[name] = hash;
  }
  return sums;
}

std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

void GoodStoreThen(const fs::path& folder, const std::function<void(std::string&)>& damage) {
  MakeGoodStore(folder, 300, 200);
  std::string bytes = ReadBytes(folder / "prefs.db");
  damage(bytes);
  WriteBytes(folder / "prefs.db", bytes);
}

}  // namespace

const std::vector<DamagedStore>& DamagedStores() {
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
           for (std::size_t i = 4096 * 3 + 8; i < 4096 * 3 + 200; ++i) b[i] = '\x55';
         });
       },
       ""},
      {"AnotherApplication",
       [](const fs::path& f) {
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
         MakeRawDatabase(f / "prefs.db", {kOurId, "PRAGMA user_version = 1",
                                          "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, "
                                          "value NOT NULL)"});
       },
       "another layout"},
  };
  return stores;
}

}  // namespace prefstest
