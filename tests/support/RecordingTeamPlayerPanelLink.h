#pragma once
// A team-panel seam for tests: "SetPlayerCountText()" in the SeamCallLog.
#include "systems/links/ITeamPlayerPanelLink.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {

class RecordingTeamPlayerPanelLink : public systems::ITeamPlayerPanelLink {
 public:
  void SetPlayerCountText() override { SeamCallLog::Instance().Add("SetPlayerCountText()"); }
};

}  // namespace testsupport
