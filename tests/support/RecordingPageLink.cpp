#include "tests/support/RecordingPageLink.h"

#include "platform/engine/core/Error.h"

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

}  // namespace testsupport
