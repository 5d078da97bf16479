#pragma once
// The one advertisement facade, a component on the node "AdFactory" that survives scene loads. A
// request runs as a routine on it, in real time: the before-hooks, one second, then the installed
// provider's show when there is network access (else a further wait and a failure), then the caller's
// callback, the after-hooks and OnAdResult. Several requests may run at once, each with its own result.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Signal.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Behaviour.h"
#include "services/ads/AdType.h"
#include "services/ads/AdsLoadState.h"
#include "services/ads/IAdManager.h"
#include "services/ads/RewardResult.h"

namespace services {

class AdFactory : public engine::Cloneable<AdFactory, engine::Behaviour> {
 public:
  using AdType = services::AdType;
  using RewardResult = services::RewardResult;
  using AdsLoadState = services::AdsLoadState;
  using OnFinish = IAdManager::OnFinish;

  static constexpr const char* kNodeName = "AdFactory";
  static constexpr double kRequestDelay = 1.0;
  static constexpr double kNoProviderInterstitialDelay = 1.5;
  static constexpr double kNoProviderRewardedDelay = 1.0;
  static constexpr const char* kNotReadyText = "Video is not ready please check your network or try again later.";

  // The facade of the current engine, made on first use.
  static AdFactory* Instance();
  // The engine reports the network as reachable.
  static bool IsInternetAvaliable();

  // Installs the provider once; a second one, or none, is refused with a logged error.
  void Init(std::shared_ptr<IAdManager> provider);
  bool CheckInit() const { return adManager_ != nullptr; }
  IAdManager* adManager() const { return adManager_.get(); }

  // Without a provider: the error "AdFactory is not Init" and false or 0.
  bool ShowBannerAd(const std::string& placement);
  int GetBannerHeight();
  bool HasBannerView();
  bool RemoveBannerView();

  // Without a provider they do nothing and answer false.
  void PreLoadRewardedAd(const std::vector<std::string>& placements);
  void PreLoadInterstitialAds(const std::string& placement);
  bool IsInterstitialAdsAvaliable(const std::string& placement);
  bool IsRewardViedoAvaliabale(const std::string& placement, IAdManager::OnLoaded onLoaded);

  engine::RoutineHandle ShowInterstitialAds(OnFinish onFinish, std::string placement);
  // Raises OnAdAnalysic with the analytics text first.
  engine::RoutineHandle ShowRewardedAds(OnFinish onFinish, std::string placement, const std::string& analytics);

  // Waits IsRewardViedoAvaliableLoadedTime real seconds, then answers IsRewardViedoAvaliableLoadedResult.
  engine::Routine EditorIsRewardVideoAvaliabale(IAdManager::OnLoaded onLoaded);

  engine::Signal<> OnBeforeAdShow;
  engine::Signal<> OnAfterAdShow;
  engine::Signal<AdType, RewardResult, const std::string&> OnAdResult;
  engine::Signal<const std::string&> OnAdAnalysic;

  // Editor testing values.
  RewardResult EditorTestResult = RewardResult::Success;
  bool IsRewardViedoAvaliableDirectResult = false;
  bool IsRewardViedoAvaliableLoadedResult = true;
  bool IsInterstitialAvaliable = true;
  float IsRewardViedoAvaliableLoadedTime = 2.0f;

 protected:
  void OnPause(bool paused) override;

 private:
  engine::Routine Request(AdType kind, OnFinish onFinish, std::string placement);

  std::shared_ptr<IAdManager> adManager_;
};

}  // namespace services
