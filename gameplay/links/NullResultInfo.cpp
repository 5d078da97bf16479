#include "gameplay/links/NullResultInfo.h"

#include "platform/engine/routine/Executor.h"

namespace gameplay {

NullResultInfo& NullResultInfo::Instance() {
  static NullResultInfo instance;
  return instance;
}

engine::Routine NullResultInfo::PlayStarEffect(float duration, float /*share*/, engine::Vec3 /*starStep*/) {
  engine::Routine wait = engine::Sleep(duration);
  co_await wait;
}

engine::Routine NullResultInfo::PlayRankEffect(int /*rank*/) { co_return; }

}  // namespace gameplay
