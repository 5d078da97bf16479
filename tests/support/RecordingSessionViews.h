#pragma once
// The welcome view and mode switch seams for tests: each refresh counted.
#include <functional>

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
  // Run inside each refresh, to look at the peer at that moment.
  std::function<void()> onRefresh;
  void RefreshView() override {
    ++refreshes;
    if (onRefresh) onRefresh();
  }
};

}  // namespace testsupport
