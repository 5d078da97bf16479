#pragma once
// No transition cover.
#include "gameplay/links/ITransitionCover.h"

namespace gameplay {

class NullTransitionCover final : public ITransitionCover {
 public:
  static NullTransitionCover& Instance() {
    static NullTransitionCover instance;
    return instance;
  }
  void PlayTrainsitionOnce(TransitionKind, float, float, float) override {}
};

}  // namespace gameplay
