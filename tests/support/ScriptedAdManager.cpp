/*
 * Logs each show at the moment it is called, then hands the waiting and the callback to one shared
 * routine.
 */
#include "tests/support/ScriptedAdManager.h"

#include "tests/support/SeamCallLog.h"

namespace testsupport {

// The script is taken by value, so changing `rewarded` or `interstitial` later leaves a running
// show as it was.
engine::Routine ScriptedAdManager::Play(Script script, OnFinish onFinish) {
  for (int i = 0; i < script.frames; ++i) co_await engine::NextFrame{};
  if (script.result && onFinish) onFinish(*script.result);
}

engine::Routine ScriptedAdManager::ShowInterstitialAds(std::string placement, OnFinish onFinish) {
  SeamCallLog::Instance().Add("ShowInterstitialAds(" + placement + ")");
  return Play(interstitial, std::move(onFinish));
}

engine::Routine ScriptedAdManager::ShowRewardedAds(std::string placement, OnFinish onFinish) {
  SeamCallLog::Instance().Add("ShowRewardedAds(" + placement + ")");
  return Play(rewarded, std::move(onFinish));
}

}  // namespace testsupport
