#pragma once
// LogCapture: records every log entry from every thread while it lives; captures nest, and each sees
// every entry written during its life. Tests use it to check what was logged.
#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/engine/core/LogEntry.h"

namespace engine {

class LogCapture {
 public:
  enum class Stderr { Keep, Silence };

  // Silence keeps stderr quiet until the last silencing capture ends.
  explicit LogCapture(Stderr stderrMode = Stderr::Keep);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<LogEntry> Errors() const;
  // An entry of exactly this level whose text contains `text`.
  bool Contains(LogLevel level, std::string_view text) const;
  std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  friend class Log;
  void Record(const LogEntry& entry);

  bool silence_;
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
