#pragma once
// The provider installed at start: it shows nothing. A show yields one frame and reports Success, with
// a warning, since no advertising or payment provider exists in this build; every query answers false
// or 0.
#include "services/ads/IAdManager.h"

namespace services {

class EmptyImplAdManager : public IAdManager {
 public:
  static constexpr const char* kShowWarning =
      "No advertisement provider installed: reporting Success without showing an advertisement";

  void Init() override {}
  void OnApplicationPause(bool /*paused*/) override {}
  bool ShowBannerAd(const std::string& /*placement*/) override { return false; }
  bool HasBannerView() override { return false; }
  bool RemoveBannerView() override { return false; }
  int GetBannerHeight() override { return 0; }
  engine::Routine ShowInterstitialAds(std::string placement, OnFinish onFinish) override;
  void PreLoadInterstitialAds(const std::string& /*placement*/) override {}
  bool IsInterstitialAdsAvaliable(const std::string& /*placement*/) override { return false; }
  engine::Routine ShowRewardedAds(std::string placement, OnFinish onFinish) override;
  void PreLoadRewardedAd(const std::vector<std::string>& /*placements*/) override {}
  // The callback is not called.
  bool IsRewardViedoAvaliable(const std::string& /*placement*/, OnLoaded /*onLoaded*/) override { return false; }
  void Destroy() {}

 private:
  static engine::Routine ReportSuccess(OnFinish onFinish);
};

}  // namespace services
