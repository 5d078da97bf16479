#pragma once
// No result panel: the star effect still takes its duration, so the result keeps its timeline.
#include "gameplay/links/IResultInfo.h"

namespace gameplay {

class NullResultInfo final : public IResultInfo {
 public:
  static NullResultInfo& Instance();
  void SetStarStep(engine::Vec3 /*starStep*/) override {}
  engine::Routine PlayStarEffect(float duration, float share, engine::Vec3 starStep) override;
  engine::Routine PlayRankEffect(int rank) override;
};

}  // namespace gameplay
