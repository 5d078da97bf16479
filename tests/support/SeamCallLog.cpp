/*
 * Keeps calls in arrival order, stamped with the current engine's frame, and answers queries by
 * scanning that list from the start.
 */
#include "tests/support/SeamCallLog.h"

#include <algorithm>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace testsupport {

SeamCallLog& SeamCallLog::Instance() {
  static SeamCallLog log;
  return log;
}

void SeamCallLog::Add(std::string call) {
  engine::Engine* current = engine::CurrentEngineOrNull();
  // Calls made while no engine is current get frame -1.
  entries_.push_back({current != nullptr ? current->frameCount : -1, std::move(call)});
}

std::vector<std::string> SeamCallLog::Calls() const {
  std::vector<std::string> calls;
  for (const Entry& e : entries_) calls.push_back(e.call);
  return calls;
}

std::vector<std::string> SeamCallLog::Calls(const std::string& prefix) const {
  std::vector<std::string> calls;
  for (const Entry& e : entries_) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // an empty prefix matches every call.
    if (e.call.rfind(prefix, 0) == 0) calls.push_back(e.call);
  }
  return calls;
}

// Compares the whole text, placement included, as Count does.
long long SeamCallLog::FrameOf(const std::string& call) const {
  for (const Entry& e : entries_) {
    if (e.call == call) return e.frame;
  }
  return -1;
}

std::size_t SeamCallLog::Count(const std::string& call) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.call == call; }));
}

}  // namespace testsupport
