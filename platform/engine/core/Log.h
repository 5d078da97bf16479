#pragma once
// The process-wide log. Any thread may write; texts are kept byte for byte (UTF-8). Every entry goes
// to the live LogCaptures and, at or above the stderr level, to stderr as one line.
#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/core/LogEntry.h"

namespace engine {

class Object;
class LogCapture;

// What the engine says about "now" for each entry: which engine and which frame.
struct LogStamp {
  std::string engineName;
  long long frame = 0;
};

// A context object is read (its Name()) on the writing thread, so threads other than the main one log
// without a context.
class Log {
 public:
  using StampSource = LogStamp (*)();
  // Unscaled seconds; only differences matter.
  using ClockSource = double (*)();

  static void Debug(std::string_view text, const Object* context = nullptr);
  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  // Level Error with engine::FullText of the failure.
  static void Exception(std::exception_ptr failure, const Object* context = nullptr);
  static void Exception(const std::exception& failure, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

  // At most one line per key per second of the clock source; the others are dropped.
  static void Limited(std::string_view key, LogLevel level, std::string_view text,
                      const Object* context = nullptr);

  // Null gives an empty engine name and frame 0.
  static void SetStampSource(StampSource source);
  // Null gives a steady clock.
  static void SetClockSource(ClockSource source);

  // Entries below this level do not reach stderr (default Info).
  static void SetStderrLevel(LogLevel level);
  static LogLevel StderrLevel();
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();

  // The stderr line of an entry, without the newline: "[W] [engine:12] text (context)".
  static std::string Line(const LogEntry& entry);

 private:
  friend class LogCapture;
  static void Attach(LogCapture* capture, bool silenceStderr);
  static void Detach(LogCapture* capture, bool silenceStderr);
};

}  // namespace engine
