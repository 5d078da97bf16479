#pragma once
// A team-panel seam for tests: "SetPlayerCountText()" in the SeamCallLog; every call, with
// "RefreshPlayerListView()", "RefreshView()" and "ShowModeWish(seat)", also in its own `calls`.
#include <string>
#include <vector>

#include "systems/links/ITeamPlayerPanelLink.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {

class RecordingTeamPlayerPanelLink : public systems::ITeamPlayerPanelLink {
 public:
  std::vector<std::string> calls;

  void SetPlayerCountText() override {
    SeamCallLog::Instance().Add("SetPlayerCountText()");
    calls.emplace_back("SetPlayerCountText()");
  }
  void RefreshPlayerListView() override { calls.emplace_back("RefreshPlayerListView()"); }
  void RefreshView() override { calls.emplace_back("RefreshView()"); }
  void ShowModeWish(int seat, const systems::SpriteRef& /*icon*/) override {
    calls.push_back("ShowModeWish(" + std::to_string(seat) + ")");
  }
};

}  // namespace testsupport
