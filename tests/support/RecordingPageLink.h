#pragma once
// A page seam for tests: "ShowOverlay(name)", "LeaveOverlay(name)" and "LeaveOverlayNoWait(name)" in
// `calls`; each completes at once unless `holdFrames` makes it wait that many frames; `throwOnShow` makes
// the show fail. The lookups answer from `texts` and `joystick`. The match's page operations go to
// `pageCalls` ("ChangePage(name)", "ShowElement(page/element)", ...); ChangePage also waits `holdFrames`,
// and nothing finds a linked label or rectangle.
#include <map>
#include <string>
#include <utility>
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

  // (page, element) to its text.
  std::map<std::pair<std::string, std::string>, ui::Label*> texts;
  joystick::VariableJoystick* joystick = nullptr;

  engine::Routine ShowOverlay(std::string name) override;
  engine::Routine LeaveOverlay(std::string name) override;
  void LeaveOverlayNoWait(std::string name) override { calls.push_back("LeaveOverlayNoWait(" + name + ")"); }
  ui::Label* FindElementText(const std::string& page, const std::string& element) override {
    auto it = texts.find({page, element});
    return it != texts.end() ? it->second : nullptr;
  }
  joystick::VariableJoystick* FindJoystick() override { return joystick; }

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
