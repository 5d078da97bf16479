#pragma once
// A page seam for tests: "ShowOverlay(name)", "LeaveOverlay(name)" and "LeaveOverlayNoWait(name)" in
// `calls`; each completes at once unless `holdFrames` makes it wait that many frames; `throwOnShow` makes
// the show fail. The lookups answer from `texts` and `joystick`.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/links/IPageLink.h"

namespace testsupport {

class RecordingPageLink : public gameplay::IPageLink {
 public:
  std::vector<std::string> calls;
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
};

}  // namespace testsupport
