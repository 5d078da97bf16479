/*
 * Collects the entries that Log passes to Record while this object is attached, from constructor
 * to destructor. Writers and readers may be on different threads, so each access to the list takes
 * the capture's own mutex. Log calls Record with its own mutex held, so the order is Log's mutex
 * first, then this one.
 */
#include "platform/engine/core/LogCapture.h"

#include <algorithm>

#include "platform/engine/core/Log.h"

namespace engine {

LogCapture::LogCapture(Stderr stderrMode) : silence_(stderrMode == Stderr::Silence) {
  // The members are already built here, so another thread may record at once.
  Log::Attach(this, silence_);
}

LogCapture::~LogCapture() { Log::Detach(this, silence_); }

void LogCapture::Record(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<LogEntry> LogCapture::Errors() const {
  std::lock_guard lock(mutex_);
  std::vector<LogEntry> errors;
  std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(errors),
               [](const LogEntry& e) { return e.level == LogLevel::Error; });
  return errors;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(text) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [level](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
