#pragma once
// A local-player seam for tests: a settable local player and seat; ApplyLocalSkin goes to the SeamCallLog
// as "ApplyLocalSkin(colour,eye,mouth)".
#include <string>

#include "systems/links/ILocalPlayerLink.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {

class RecordingLocalPlayerLink : public systems::ILocalPlayerLink {
 public:
  bool hasLocalPlayer = false;
  int seat = 0;

  bool HasLocalPlayer() override { return hasLocalPlayer; }
  int LocalPlayerSeat() override { return seat; }
  void ApplyLocalSkin(systems::ColorType colour, int eye, int mouth) override {
    SeamCallLog::Instance().Add("ApplyLocalSkin(" + std::to_string(static_cast<int>(colour)) + "," +
                                std::to_string(eye) + "," + std::to_string(mouth) + ")");
  }
};

}  // namespace testsupport
