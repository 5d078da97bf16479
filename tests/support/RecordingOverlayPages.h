#pragma once
// An overlay seam for tests: "ShowOverlay(name)" and "LeaveOverlay(name)" in the SeamCallLog.
#include <string>

#include "systems/links/IOverlayPages.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {

class RecordingOverlayPages : public systems::IOverlayPages {
 public:
  void ShowOverlay(const std::string& name) override { SeamCallLog::Instance().Add("ShowOverlay(" + name + ")"); }
  void LeaveOverlay(const std::string& name) override { SeamCallLog::Instance().Add("LeaveOverlay(" + name + ")"); }
};

}  // namespace testsupport
