/*
 * Both kinds of show drop the placement and hand their callback to one shared coroutine.
 */
#include "services/ads/EmptyImplAdManager.h"

#include "platform/engine/core/Log.h"

namespace services {

// The callback is taken by value so that it stays alive in the coroutine frame across the
// suspension.
engine::Routine EmptyImplAdManager::ReportSuccess(OnFinish onFinish) {
  co_await engine::NextFrame{};
  engine::Log::Warning(kShowWarning);
  if (onFinish) onFinish(RewardResult::Success);
}

engine::Routine EmptyImplAdManager::ShowInterstitialAds(std::string /*placement*/, OnFinish onFinish) {
  return ReportSuccess(std::move(onFinish));
}

engine::Routine EmptyImplAdManager::ShowRewardedAds(std::string /*placement*/, OnFinish onFinish) {
  return ReportSuccess(std::move(onFinish));
}

}  // namespace services
