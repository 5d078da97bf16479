#pragma once
// The advertisement provider contract, in slot order. A show is a routine that ends when the
// advertisement is done and reports through its callback; one that ends without calling back leaves
// the request failed.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/routine/Task.h"
#include "services/ads/RewardResult.h"

namespace services {

class IAdManager {
 public:
  using OnFinish = std::function<void(RewardResult)>;
  using OnLoaded = std::function<void(bool)>;

  virtual ~IAdManager() = default;

  virtual void Init() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual bool ShowBannerAd(const std::string& placement) = 0;
  virtual bool HasBannerView() = 0;
  virtual bool RemoveBannerView() = 0;
  virtual int GetBannerHeight() = 0;
  virtual engine::Routine ShowInterstitialAds(std::string placement, OnFinish onFinish) = 0;
  virtual void PreLoadInterstitialAds(const std::string& placement) = 0;
  virtual bool IsInterstitialAdsAvaliable(const std::string& placement) = 0;
  virtual engine::Routine ShowRewardedAds(std::string placement, OnFinish onFinish) = 0;
  virtual void PreLoadRewardedAd(const std::vector<std::string>& placements) = 0;
  virtual bool IsRewardViedoAvaliable(const std::string& placement, OnLoaded onLoaded) = 0;
};

}  // namespace services
