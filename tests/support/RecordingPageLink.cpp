#include "tests/support/RecordingPageLink.h"

namespace testsupport {

engine::Routine RecordingPageLink::ShowOverlay(std::string name) {
  calls.push_back("ShowOverlay(" + name + ")");
  for (int i = 0; i < holdFrames; ++i) co_await engine::NextFrame{};
}

engine::Routine RecordingPageLink::LeaveOverlay(std::string name) {
  calls.push_back("LeaveOverlay(" + name + ")");
  for (int i = 0; i < holdFrames; ++i) co_await engine::NextFrame{};
}

}  // namespace testsupport
