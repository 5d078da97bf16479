#pragma once
// No live ranking bars.
#include "gameplay/links/ILiveRankLink.h"

namespace gameplay {

class NullLiveRankLink final : public ILiveRankLink {
 public:
  static NullLiveRankLink& Instance() {
    static NullLiveRankLink instance;
    return instance;
  }
  void PlayOneTime(bool /*startFromZero*/, float /*duration*/, float /*delay*/, bool /*preview*/) override {}
  void PlayGetPointParticle() override {}
  void ClearUpStart() override {}
  void CleanUpEnd() override {}
};

}  // namespace gameplay
