#pragma once
// No song timeline.
#include "gameplay/links/IMusicTimeline.h"

namespace gameplay {

class NullMusicTimeline final : public IMusicTimeline {
 public:
  static NullMusicTimeline& Instance() {
    static NullMusicTimeline instance;
    return instance;
  }
  void ShowCleanUpHint(int /*index*/) override {}
  void ShowText(std::string /*text*/, float /*seconds*/) override {}
  void HideBubble() override {}
  void HideCleanUpHint() override {}
};

}  // namespace gameplay
