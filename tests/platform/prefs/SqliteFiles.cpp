#include "tests/platform/prefs/SqliteFiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/prefs/SqlitePrefsStore.h"

namespace prefstest {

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

std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace prefstest
