#pragma once
// A page seam for tests: "ShowOverlay(name)" and "LeaveOverlay(name)" in `calls`; each completes at once
// unless `holdFrames` makes it wait that many frames; `throwOnShow` makes the show fail.
#include <string>
#include <vector>

#include "gameplay/links/IPageLink.h"

namespace testsupport {

class RecordingPageLink : public gameplay::IPageLink {
 public:
  std::vector<std::string> calls;
  int holdFrames = 0;
  // ShowOverlay throws engine::Error("overlay failed") after recording.
  bool throwOnShow = false;

  engine::Routine ShowOverlay(std::string name) override;
  engine::Routine LeaveOverlay(std::string name) override;
};

}  // namespace testsupport
