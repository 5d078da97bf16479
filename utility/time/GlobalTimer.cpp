/*
 * Keeps one time stamp per engine and drives the count-down timers from it. Each frame moves the
 * stamp on, updates the timers and then, once enough frame time has built up, reads the wall clock
 * again; finished timers leave the list in the after-frame step. Registering, renewing and
 * disposing may happen inside timer callbacks, which is why updates walk a snapshot and removal is
 * put off.
 */
#include "utility/time/GlobalTimer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/loop/Time.h"
#include "utility/misc/Utility.h"

namespace utility {
namespace {

const engine::EngineLocal<double> currentTimeStamp;

}  // namespace

double& GlobalTimer::Stamp() { return currentTimeStamp.Get(); }

std::int64_t GlobalTimer::Timer::LeftTime() const {
  const std::int64_t now = CurrentTimeStamp();
  return now >= completeTimeStamp ? 0 : completeTimeStamp - now;
}

void GlobalTimer::Timer::Dispose() {
  // Setting Finished is what stops a disposed timer that is still in the current walk from calling
  // back again.
  if (disposed) return;
  disposed = true;
  completeTimeStamp = 0;
  Finished = true;
}

void GlobalTimer::Timer::Update() {
  if (Finished) return;
  // OnUpdate comes first even when the timer is due, so its last call receives 0 just before
  // OnComplete.
  if (OnUpdate) OnUpdate(LeftTime());
  if (Finished) return;  // OnUpdate may dispose it
  if (LeftTime() <= 0) {
    if (OnComplete) OnComplete();
    // Set after the callback, so the timer still counts as unfinished and holds its id while
    // OnComplete runs.
    Finished = true;
  }
}

float GlobalTimer::deltaTime() { return Instance()->deltaTime_; }

float GlobalTimer::fixedDeltaTime() { return Instance()->fixedDeltaTime_; }

std::int64_t GlobalTimer::CurrentTimeStamp() {
  double& stamp = Stamp();
  // Zero marks a stamp that was never read, which lets callers ask for the time before the clock's
  // first step.
  if (stamp == 0.0) stamp = static_cast<double>(Utility::GetTimeStamp());
  return static_cast<std::int64_t>(std::trunc(stamp));
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::RegisteTimer(const std::string& id, std::int64_t completeTimeStamp,
                                                              std::function<void(std::int64_t)> OnUpdate,
                                                              std::function<void()> OnComplete, bool AutoRenew) {
  GlobalTimer* clock = Instance();
  // Finished timers count too: an id stays taken until OnAfterFrame drops its timer or a renewal
  // removes it.
  const auto taken = std::count_if(clock->allTimer_.begin(), clock->allTimer_.end(),
                                   [&id](const std::shared_ptr<Timer>& t) { return t && t->id == id; });
  if (taken > 0) {
    if (AutoRenew) return RenewTimer(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete));
    engine::Log::Error("Counter with given id is already exist!", clock);
    return nullptr;
  }
  auto timer = std::make_shared<Timer>();
  timer->id = id;
  timer->completeTimeStamp = completeTimeStamp;
  timer->OnUpdate = std::move(OnUpdate);
  timer->OnComplete = std::move(OnComplete);
  clock->allTimer_.push_back(timer);
  // The timer is listed before this first update, so its callbacks can already find or renew it by
  // id. If it is due, it is returned finished and stays listed until the next OnAfterFrame.
  timer->Update();
  return timer;
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::RenewTimer(const std::string& id, std::int64_t completeTimeStamp,
                                                            std::function<void(std::int64_t)> OnUpdate,
                                                            std::function<void()> OnComplete) {
  GlobalTimer* clock = Instance();
  // Out of the list at once (a walk in progress holds its own snapshot), so the new one can take the id.
  auto it = std::find_if(clock->allTimer_.begin(), clock->allTimer_.end(),
                         [&id](const std::shared_ptr<Timer>& t) { return t && t->id == id; });
  if (it != clock->allTimer_.end()) {
    // This copy keeps the timer alive once its list entry is erased, so it can still be disposed.
    std::shared_ptr<Timer> old = *it;
    clock->allTimer_.erase(it);
    old->Dispose();
  }
  // The id is free by now, so this call registers the new timer instead of coming back here.
  return RegisteTimer(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete), true);
}

std::shared_ptr<GlobalTimer::Timer> GlobalTimer::RenewTimer(const std::shared_ptr<Timer>& counter,
                                                            std::int64_t completeTimeStamp,
                                                            std::function<void(std::int64_t)> OnUpdate,
                                                            std::function<void()> OnComplete) {
  // Copied because the counter may refer to the very list entry that the renewal erases, which
  // could take the id with it.
  const std::string id = counter ? counter->id : std::string();
  return RenewTimer(id, completeTimeStamp, std::move(OnUpdate), std::move(OnComplete));
}

void GlobalTimer::EnsureSetting() {
  if (setting_) return;
  setting_ = engine::AssetRegistry::Load<GlobalTimerSetting>(GlobalTimerSetting::kAssetName);
  // Falls back to an instance with default values, so OnFrame can read the setting without a null
  // check.
  if (!setting_) setting_ = engine::DataAsset::Create<GlobalTimerSetting>();
}

void GlobalTimer::OnCreate() {
  EnsureSetting();
  Stamp() = static_cast<double>(Utility::GetTimeStamp());
}

void GlobalTimer::OnPhysicsStep() { fixedDeltaTime_ = static_cast<float>(engine::Time::FixedDeltaTime()); }

void GlobalTimer::OnFrame() {
  EnsureSetting();
  const double dt = engine::Time::DeltaTime();
  deltaTime_ = static_cast<float>(dt);
  tempRegulateRate_ += deltaTime_;
  if (setting_->refreshTimeMethod == GlobalTimerSetting::RefreshTimeMethod::EngineDeltaTime) {
    // The stamp is a double so that fractions of a second add up across frames; readers get it
    // truncated.
    Stamp() += dt;
  } else {
    Stamp() = static_cast<double>(Utility::GetTimeStamp());
  }
  // From the last to the first, over a snapshot: callbacks may add, renew or dispose timers.
  walk_.assign(allTimer_.begin(), allTimer_.end());
  for (auto it = walk_.rbegin(); it != walk_.rend(); ++it) {
    if (*it) (*it)->Update();
  }
  // Releases the snapshot's hold on the timers while the vector keeps its capacity for the next
  // frame.
  walk_.clear();
  // Bounds the drift between summed frame time and the wall clock. With the default of 60 the
  // stamp is read again once more than 60 seconds have built up. This follows the timer updates,
  // so the timers see the corrected value in the next frame.
  if (tempRegulateRate_ > static_cast<float>(setting_->RegulateRateIfDelta)) {
    Stamp() = static_cast<double>(Utility::GetTimeStamp());
    tempRegulateRate_ = 0.0f;
  }
}

void GlobalTimer::OnAfterFrame() {
  std::erase_if(allTimer_, [](const std::shared_ptr<Timer>& t) { return !t || t->Finished; });
}

void GlobalTimer::OnFocus(bool focused) {
  if (!focused) return;
  // Time spent out of focus may be absent from the frame times. The stamp is read before the
  // signal is raised, so listeners see the current time.
  Stamp() = static_cast<double>(Utility::GetTimeStamp());
  OnResume.Raise();
}

}  // namespace utility
