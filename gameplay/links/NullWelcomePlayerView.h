#pragma once
// No welcome view.
#include "gameplay/links/IWelcomePlayerView.h"

namespace gameplay {

class NullWelcomePlayerView final : public IWelcomePlayerView {
 public:
  static NullWelcomePlayerView& Instance() {
    static NullWelcomePlayerView instance;
    return instance;
  }
  void RefreshView() override {}
};

}  // namespace gameplay
