#pragma once
// A preview seam for tests: "SetPreviewSkin(mouth,eye,colour)" and "SwitchCatching(0|1)" in the SeamCallLog.
#include <string>

#include "systems/links/ISkinPreview.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {

class RecordingSkinPreview : public systems::ISkinPreview {
 public:
  void SetPreviewSkin(int mouth, int eye, systems::ColorType colour) override {
    SeamCallLog::Instance().Add("SetPreviewSkin(" + std::to_string(mouth) + "," + std::to_string(eye) + "," +
                                std::to_string(static_cast<int>(colour)) + ")");
  }
  void SwitchCatching(bool on) override { SeamCallLog::Instance().Add(std::string("SwitchCatching(") + (on ? "1" : "0") + ")"); }
};

}  // namespace testsupport
