#include "tests/support/RecordingPageLink.h"

#include "platform/engine/core/Error.h"
#include "platform/engine/routine/Wait.h"

namespace testsupport {

engine::Routine RecordingPageLink::ShowOverlay(std::string name) {
  calls.push_back("ShowOverlay(" + name + ")");
  if (throwOnShow) throw engine::Error("overlay failed");
  for (int i = 0; i < holdFrames; ++i) co_await engine::NextFrame{};
}

engine::Routine RecordingPageLink::LeaveOverlay(std::string name) {
  calls.push_back("LeaveOverlay(" + name + ")");
  for (int i = 0; i < holdFrames; ++i) co_await engine::NextFrame{};
}

// --- the match's page operations

engine::Routine RecordingPageLink::ChangePage(std::string name) {
  pageCalls.push_back("ChangePage(" + name + ")");
  for (int i = 0; i < holdFrames; ++i) co_await engine::NextFrame{};
}

std::size_t RecordingPageLink::Count(const std::string& call) const {
  std::size_t n = 0;
  for (const std::string& c : calls) n += c == call ? 1 : 0;
  for (const std::string& c : pageCalls) n += c == call ? 1 : 0;
  return n;
}

}  // namespace testsupport
