#pragma once
// An advertisement provider for tests: each show waits a scripted number of frames, then reports the
// scripted result, or ends without calling back. Shows go to the SeamCallLog as
// "ShowRewardedAds(placement)" and "ShowInterstitialAds(placement)".
#include <optional>
#include <string>
#include <vector>

#include "services/ads/IAdManager.h"

namespace testsupport {

class ScriptedAdManager : public services::IAdManager {
 public:
  struct Script {
    int frames = 1;
    // None: the show ends without calling back.
    std::optional<services::RewardResult> result = services::RewardResult::Success;
  };

  Script rewarded;
  Script interstitial;
  int initCalls = 0;
  std::vector<bool> pauses;

  void Init() override { ++initCalls; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  bool ShowBannerAd(const std::string& /*placement*/) override { return true; }
  bool HasBannerView() override { return true; }
  bool RemoveBannerView() override { return true; }
  int GetBannerHeight() override { return 50; }
  engine::Routine ShowInterstitialAds(std::string placement, OnFinish onFinish) override;
  void PreLoadInterstitialAds(const std::string& /*placement*/) override {}
  bool IsInterstitialAdsAvaliable(const std::string& /*placement*/) override { return true; }
  engine::Routine ShowRewardedAds(std::string placement, OnFinish onFinish) override;
  void PreLoadRewardedAd(const std::vector<std::string>& /*placements*/) override {}
  bool IsRewardViedoAvaliable(const std::string& /*placement*/, OnLoaded /*onLoaded*/) override { return true; }

 private:
  static engine::Routine Play(Script script, OnFinish onFinish);
};

}  // namespace testsupport
