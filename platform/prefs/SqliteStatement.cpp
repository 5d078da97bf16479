/*
 * Wraps one sqlite3_stmt from prepare to finalize, with a null pointer standing for an empty,
 * moved-from or failed statement. The expected cycle is bind, Step, read the columns while on a
 * row, then Reset before binding again.
 */
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

#include "platform/prefs/Utf8.h"

namespace prefs {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
  prepareCode_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
  if (prepareCode_ != SQLITE_OK) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), prepareCode_(other.prepareCode_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this test, a self-move would finalize the statement and then keep the dangling
  // pointer.
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
    prepareCode_ = other.prepareCode_;
  }
  return *this;
}

void SqliteStatement::Reset() {
  // sqlite3_reset leaves bindings in place, so they are cleared separately and no old value leaks
  // into the next run.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

void SqliteStatement::BindInt64(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
  // A null pointer would bind NULL, not an empty blob.
  static const char kEmpty = 0;
  const void* data = bytes.empty() ? &kEmpty : bytes.data();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away before Step.
  sqlite3_bind_blob64(statement_, index, data, bytes.size(), SQLITE_TRANSIENT);
}

void SqliteStatement::BindKey(int index, std::string_view bytes) {
  // TEXT and BLOB never compare equal in SQLite, so a key bound the other way would miss its row.
  if (IsPlainUtf8(bytes)) {
    static const char kEmpty = 0;
    const char* data = bytes.empty() ? &kEmpty : bytes.data();
    sqlite3_bind_text64(statement_, index, data, bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else {
    BindBlob(index, bytes);
  }
}

int SqliteStatement::Step() { return sqlite3_step(statement_); }

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::ColumnBytes(int column) const {
  // The pointer is fetched before the size, the order SQLite advises. NULL and an empty blob both
  // come back as an empty string.
  const void* data = sqlite3_column_blob(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  if (data == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace prefs
