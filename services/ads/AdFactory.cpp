/*
 * Passes ad calls to one installed provider and wraps each ad show in hooks. Instance creates the
 * component on demand and Init installs the provider; until then the calls that return a value
 * answer false or 0. Both show methods start the Request coroutine, which raises the before-hook,
 * waits, runs the provider's show, and then reports to the callback, the after-hook and the result
 * hook in that order.
 */
#include "services/ads/AdFactory.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/loop/Reachability.h"
#include "platform/engine/scene/Node.h"

namespace services {
namespace {

const engine::EngineLocal<engine::Ref<AdFactory>> instance;

constexpr const char* kNotInit = "AdFactory is not Init";

// A failing hook or callback is logged and the request goes on, so the after-hooks always run.
template <class F>
void Guarded(const char* what, F&& f) {
  try {
    f();
  } catch (...) {
    engine::Log::Error(std::string("Exception in AdFactory ") + what +
                       " , msg:" + engine::FullText(std::current_exception()));
  }
}

}  // namespace

AdFactory* AdFactory::Instance() {
  engine::Ref<AdFactory>& slot = instance.Get();
  // Whenever the slot yields null, a new node and component are made and stored, so callers should
  // go through here rather than keep the pointer.
  if (AdFactory* existing = slot.Get()) return existing;
  engine::Node* node = engine::Node::Create(kNodeName);
  engine::CurrentEngine().KeepAcrossLoads(node);
  slot = engine::Ref<AdFactory>(node->AddComponent<AdFactory>());
  return slot.Get();
}

bool AdFactory::IsInternetAvaliable() { return engine::Reachability::IsNetworkReachable(); }

// The first provider stays: a later Init is logged and ignored. A null provider installs nothing,
// so Init can still be called again with a real one.
void AdFactory::Init(std::shared_ptr<IAdManager> provider) {
  if (adManager_) {
    engine::Log::Error("AdFactory is Inited Return", this);
    return;
  }
  if (!provider) {
    engine::Log::Error("AdFactory provider is null, Return", this);
    return;
  }
  // Refers to the object rather than the shared_ptr, so that typeid can name the provider's own
  // class.
  const IAdManager& installed = *provider;
  engine::Log::Warning("Init AdFactory with " + engine::PlainTypeName(typeid(installed)), this);
  // Stored before its Init runs, so a call back into this factory from there already finds it.
  adManager_ = std::move(provider);
  adManager_->Init();
}

bool AdFactory::ShowBannerAd(const std::string& placement) {
  if (!adManager_) {
    engine::Log::Error(kNotInit, this);
    return false;
  }
  return adManager_->ShowBannerAd(placement);
}

int AdFactory::GetBannerHeight() {
  if (!adManager_) {
    engine::Log::Error(kNotInit, this);
    return 0;
  }
  return adManager_->GetBannerHeight();
}

bool AdFactory::HasBannerView() {
  if (!adManager_) {
    engine::Log::Error(kNotInit, this);
    return false;
  }
  return adManager_->HasBannerView();
}

bool AdFactory::RemoveBannerView() {
  if (!adManager_) {
    engine::Log::Error(kNotInit, this);
    return false;
  }
  return adManager_->RemoveBannerView();
}

// Without a provider the preload is dropped, not queued, and unlike the banner calls it logs
// nothing.
void AdFactory::PreLoadRewardedAd(const std::vector<std::string>& placements) {
  if (adManager_) adManager_->PreLoadRewardedAd(placements);
}

void AdFactory::PreLoadInterstitialAds(const std::string& placement) {
  if (adManager_) adManager_->PreLoadInterstitialAds(placement);
}

bool AdFactory::IsInterstitialAdsAvaliable(const std::string& placement) {
  return adManager_ ? adManager_->IsInterstitialAdsAvaliable(placement) : false;
}

bool AdFactory::IsRewardViedoAvaliabale(const std::string& placement, IAdManager::OnLoaded onLoaded) {
  // With no provider, onLoaded is never called and the false result is the only answer.
  return adManager_ ? adManager_->IsRewardViedoAvaliable(placement, std::move(onLoaded)) : false;
}

engine::RoutineHandle AdFactory::ShowInterstitialAds(OnFinish onFinish, std::string placement) {
  return StartRoutine(Request(AdType::Interstitial, std::move(onFinish), std::move(placement)));
}

engine::RoutineHandle AdFactory::ShowRewardedAds(OnFinish onFinish, std::string placement,
                                                 const std::string& analytics) {
  // Raised before the routine is created, so it comes ahead of OnBeforeAdShow; interstitials have
  // no such event.
  Guarded("OnAdAnalysic", [&] { OnAdAnalysic.Raise(analytics); });
  return StartRoutine(Request(AdType::Reward, std::move(onFinish), std::move(placement)));
}

// Takes its arguments by value because the coroutine outlives the call that made it; references to
// the caller's strings could dangle after the first wait.
engine::Routine AdFactory::Request(AdType kind, OnFinish onFinish, std::string placement) {
  RewardResult result = RewardResult::Faild;
  Guarded("OnBeforeAdShow", [&] { OnBeforeAdShow.Raise(); });
  co_await engine::WaitSecondsRealtime{kRequestDelay};
  // The provider stays alive for the whole show.
  std::shared_ptr<IAdManager> provider = adManager_;
  // Provider and network are checked after the delay, so a provider installed during the wait is
  // still used.
  if (provider && IsInternetAvaliable()) {
    // Shared with the callback, so a provider that keeps the callback past this coroutine still
    // writes to live memory. It stays Faild if nothing is reported, and the last of several
    // reports wins.
    auto reported = std::make_shared<RewardResult>(RewardResult::Faild);
    OnFinish store = [reported](RewardResult r) { *reported = r; };
    engine::Routine show = kind == AdType::Interstitial ? provider->ShowInterstitialAds(placement, store)
                                                        : provider->ShowRewardedAds(placement, store);
    co_await show;
    // Read once the show has ended; a report that arrives later no longer changes the result.
    result = *reported;
  } else {
    // Nothing is shown here, but control still reaches the callback and hooks below, which get
    // Faild after the delay for this kind of ad.
    co_await engine::WaitSecondsRealtime{kind == AdType::Interstitial ? kNoProviderInterstitialDelay
                                                                      : kNoProviderRewardedDelay};
    engine::Log::Info(kNotReadyText, this);
  }
  // The callback may be empty. It runs before both hooks, each in its own guard, so an exception
  // in one does not keep the next from running.
  if (onFinish) Guarded("callback", [&] { onFinish(result); });
  Guarded("OnAfterAdShow", [&] { OnAfterAdShow.Raise(); });
  Guarded("OnAdResult", [&] { OnAdResult.Raise(kind, result, placement); });
}

// Does not ask the provider: it waits the configured time and then reports the configured result.
engine::Routine AdFactory::EditorIsRewardVideoAvaliabale(IAdManager::OnLoaded onLoaded) {
  co_await engine::WaitSecondsRealtime{static_cast<double>(IsRewardViedoAvaliableLoadedTime)};
  if (onLoaded) onLoaded(IsRewardViedoAvaliableLoadedResult);
}

// A pause change before Init is not remembered for the provider installed later.
void AdFactory::OnPause(bool paused) {
  if (adManager_) adManager_->OnApplicationPause(paused);
}

}  // namespace services
