#pragma once
// The welcome view and mode switch seams for tests: each refresh counted.
#include "gameplay/links/IModeSwitchButton.h"
#include "gameplay/links/IWelcomePlayerView.h"

namespace testsupport {

class RecordingWelcomePlayerView : public gameplay::IWelcomePlayerView {
 public:
  int refreshes = 0;
  void RefreshView() override { ++refreshes; }
};

class RecordingModeSwitchButton : public gameplay::IModeSwitchButton {
 public:
  int refreshes = 0;
  void RefreshView() override { ++refreshes; }
};

}  // namespace testsupport
