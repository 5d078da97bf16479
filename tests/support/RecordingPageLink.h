#pragma once
// A page seam for tests: "ShowOverlay(name)" and "LeaveOverlay(name)" in `calls`; each completes at once
// unless `holdFrames` makes it wait that many frames; `throwOnShow` makes the show fail. The match's page
// operations go to `pageCalls` ("ChangePage(name)", "ShowElement(page/element)", ...); ChangePage also
// waits `holdFrames`, and nothing finds a label or rectangle.
#include <string>
#include <vector>

#include "gameplay/links/IPageLink.h"

namespace testsupport {

class RecordingPageLink : public gameplay::IPageLink {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> pageCalls;
  int holdFrames = 0;
  // ShowOverlay throws engine::Error("overlay failed") after recording.
  bool throwOnShow = false;

  engine::Routine ShowOverlay(std::string name) override;
  engine::Routine LeaveOverlay(std::string name) override;

  // --- the match's page operations
  engine::Routine ChangePage(std::string name) override;
  void StartChangePage(std::string name) override { pageCalls.push_back("StartChangePage(" + name + ")"); }
  void SetBreakPoint(std::string name) override { pageCalls.push_back("SetBreakPoint(" + name + ")"); }
  void RemoveBreakPoint(std::string name) override { pageCalls.push_back("RemoveBreakPoint(" + name + ")"); }
  void ShowElement(std::string page, std::string element) override {
    pageCalls.push_back("ShowElement(" + page + "/" + element + ")");
  }
  void LeaveElement(std::string page, std::string element) override {
    pageCalls.push_back("LeaveElement(" + page + "/" + element + ")");
  }
  void LeaveAllOverlays() override { pageCalls.push_back("LeaveAllOverlays()"); }
  // --- end of the match's page operations

  // Calls of either list equal to `call`.
  std::size_t Count(const std::string& call) const;
};

}  // namespace testsupport
