#pragma once
// The game clock: the engine's frame and physics step times recorded once per frame and step, a time
// stamp in whole seconds since 1970 on the UTC+8 wall clock, and count-down timers keyed by a text id
// that count towards a stamp. It runs before every other per-frame step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "utility/singleton/EngineSingleton.h"
#include "utility/time/GlobalTimerSetting.h"

namespace utility {

class GlobalTimer : public engine::Cloneable<GlobalTimer, EngineSingleton<GlobalTimer>> {
 public:
  class Timer {
   public:
    std::string id;
    std::function<void()> OnComplete;
    // Seconds left, at each update before completion and at the completing one.
    std::function<void(std::int64_t)> OnUpdate;
    bool Finished = false;
    std::int64_t completeTimeStamp = 0;

    // 0 once the stamp has reached completeTimeStamp.
    std::int64_t LeftTime() const;
    // Finishes it without OnComplete; later calls do nothing.
    void Dispose();

   private:
    friend class GlobalTimer;
    void Update();
    bool disposed = false;
  };

  GlobalTimer() = default;
  // Copies nothing of the running clock.
  GlobalTimer(const GlobalTimer& other) : Cloneable(other) {}

  int ExecutionOrder() const override { return -2000; }

  // Raised when the application regains focus.
  engine::Signal<> OnResume;

  // The scaled frame time recorded this frame (0 before the clock's first step).
  static float deltaTime();
  static float fixedDeltaTime();
  // The stamp, read from the wall clock first if it was never read.
  static std::int64_t CurrentTimeStamp();

  // None, with an error, when the id is taken and AutoRenew is off. A timer already due completes in
  // the call.
  static std::shared_ptr<Timer> RegisteTimer(const std::string& id, std::int64_t completeTimeStamp,
                                             std::function<void(std::int64_t)> OnUpdate,
                                             std::function<void()> OnComplete, bool AutoRenew = false);
  static std::shared_ptr<Timer> RenewTimer(const std::string& id, std::int64_t completeTimeStamp,
                                           std::function<void(std::int64_t)> OnUpdate,
                                           std::function<void()> OnComplete);
  static std::shared_ptr<Timer> RenewTimer(const std::shared_ptr<Timer>& counter, std::int64_t completeTimeStamp,
                                           std::function<void(std::int64_t)> OnUpdate,
                                           std::function<void()> OnComplete);

  const std::vector<std::shared_ptr<Timer>>& allTimer() const { return allTimer_; }
  GlobalTimerSetting* Setting() const { return setting_.Get(); }

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnFocus(bool focused) override;

 private:
  static double& Stamp();
  void EnsureSetting();

  float deltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.0f;
  engine::Ref<GlobalTimerSetting> setting_;
  float tempRegulateRate_ = 0.0f;
  std::vector<std::shared_ptr<Timer>> allTimer_;
  std::vector<std::shared_ptr<Timer>> walk_;  // the snapshot each frame's update goes over
};

}  // namespace utility
