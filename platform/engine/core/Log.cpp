/*
 * Builds a LogEntry from each call, stamps it, then under one mutex hands it to the attached
 * captures and, if allowed, writes it to stderr. The level calls, both exception calls and the
 * rate limiter all end in Write. The sources and stderr settings are atomics read without the
 * mutex, while the captures, the silencer count and the limiter's times are guarded by it. The
 * mutex is not recursive, so nothing called while it is held may log.
 */
#include "platform/engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/engine/core/Object.h"

namespace engine {
namespace {

// Shared by every thread that logs; function-local so that logging from static set-up is safe.
struct LogState {
  std::mutex mutex;
  // Not owned; a capture must detach before it dies.
  std::vector<LogCapture*> captures;
  // A count, so that with two silencing captures stderr stays quiet until both have detached.
  int silencers = 0;
  // Clock time of the last line let through for each key; keys are never erased.
  std::unordered_map<std::string, double> limitedLast;
};

LogState& State() {
  static LogState state;
  return state;
}

std::atomic<Log::StampSource> stampSource{nullptr};
std::atomic<Log::ClockSource> clockSource{nullptr};
std::atomic<LogLevel> stderrLevel{LogLevel::Info};
std::atomic<bool> stderrEnabled{true};

double SteadySeconds() {
  // Set by the first call, which therefore returns about zero; later calls measure from there.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

char LevelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return 'D';
    case LogLevel::Info:
      return 'I';
    case LogLevel::Warning:
      return 'W';
    case LogLevel::Error:
      return 'E';
  }
  return '?';
}

}  // namespace

void Log::Debug(std::string_view text, const Object* context) { Write(LogLevel::Debug, text, context); }
void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) {
  Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Exception(std::exception_ptr failure, const Object* context) {
  Write(LogLevel::Error, FullText(failure), context);
}

void Log::Exception(const std::exception& failure, const Object* context) {
  Write(LogLevel::Error, FullText(failure), context);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  LogEntry entry;
  entry.level = level;
  entry.text = std::string(text);
  // The name is copied, so captured entries stay valid after the object is gone.
  if (context != nullptr) entry.context = context->Name();
  // Sources run outside the lock: they may be slow or log themselves.
  if (StampSource source = stampSource.load()) {
    LogStamp stamp = source();
    entry.engineName = std::move(stamp.engineName);
    entry.frame = stamp.frame;
  }
  bool toStderr = stderrEnabled.load() && level >= stderrLevel.load();
  std::string line = toStderr ? Line(entry) + '\n' : std::string();

  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Recording under the mutex makes Detach wait for a write in progress, so no capture is called
  // after it has detached.
  for (LogCapture* capture : state.captures) capture->Record(entry);
  if (toStderr && state.silencers == 0) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
}

void Log::Limited(std::string_view key, LogLevel level, std::string_view text, const Object* context) {
  ClockSource clock = clockSource.load();
  double now = clock != nullptr ? clock() : SteadySeconds();
  {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // A new key stores its time and passes at once. With a line at 10.0, a call at 10.4 is dropped
    // without moving the stored time, and one at 11.0 passes.
    auto [it, first] = state.limitedLast.try_emplace(std::string(key), now);
    if (!first) {
      // A clock that went back (a test installed a new one) counts as time passed.
      if (now - it->second < 1.0 && now >= it->second) return;
      it->second = now;
    }
  }
  // Called after the block has released the mutex, since Write locks it again and would deadlock.
  Write(level, text, context);
}

void Log::SetStampSource(StampSource source) { stampSource.store(source); }
void Log::SetClockSource(ClockSource source) { clockSource.store(source); }
void Log::SetStderrLevel(LogLevel level) { stderrLevel.store(level); }
LogLevel Log::StderrLevel() { return stderrLevel.load(); }
void Log::SetStderrEnabled(bool enabled) { stderrEnabled.store(enabled); }
bool Log::StderrEnabled() { return stderrEnabled.load(); }

std::string Log::Line(const LogEntry& entry) {
  std::string line = "[";
  line += LevelLetter(entry.level);
  line += "] ";
  // The stamp is left out only when the name is empty and the frame is 0; no name with frame 12
  // gives "[:12] ".
  if (!entry.engineName.empty() || entry.frame != 0) {
    line += '[';
    line += entry.engineName;
    line += ':';
    line += std::to_string(entry.frame);
    line += "] ";
  }
  line += entry.text;
  if (!entry.context.empty()) {
    line += " (";
    line += entry.context;
    line += ')';
  }
  return line;
}

void Log::Attach(LogCapture* capture, bool silenceStderr) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(capture);
  if (silenceStderr) ++state.silencers;
}

void Log::Detach(LogCapture* capture, bool silenceStderr) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.erase(std::remove(state.captures.begin(), state.captures.end(), capture),
                       state.captures.end());
  if (silenceStderr) --state.silencers;
}

}  // namespace engine
