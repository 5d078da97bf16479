#pragma once
// A prepared SQLite statement that finalizes itself. Only fixed SQL text is prepared; values go
// through the Bind calls.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace prefs {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool Valid() const { return statement_ != nullptr; }
  // The result of sqlite3_prepare_v2.
  int PrepareCode() const { return prepareCode_; }

  void Reset();
  void BindInt64(int index, std::int64_t value);
  void BindBlob(int index, std::string_view bytes);
  // TEXT when the bytes are valid UTF-8 without NUL, else BLOB: the same bytes always bind the same way.
  void BindKey(int index, std::string_view bytes);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();

  int ColumnType(int column) const;
  std::int64_t ColumnInt64(int column) const;
  std::string ColumnBytes(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepareCode_ = 0;
};

}  // namespace prefs
