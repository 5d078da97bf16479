#pragma once
// A pooled overlay request: show, or leave, one overlay page.
#include "pages/changer/PageChanger.h"

namespace pages {

class OverlayPageChanger : public TypedPageChanger<OverlayPageChanger> {
 public:
  static constexpr float kDefaultTweenTime = 0.4f;
  static std::shared_ptr<OverlayPageChanger> Make();

  bool _replayWhileSamePage = false;
  bool _ignoreTransition = false;
  float _tweenTime = kDefaultTweenTime;

  // Overlays have no such callback: always throws engine::Error.
  [[noreturn]] OverlayPageChanger& OnChanged(Callback callback);
  OverlayPageChanger& SetIgnoreTransition(bool ignore) {
    _ignoreTransition = ignore;
    return *this;
  }
  OverlayPageChanger& SetReplayWhileSamePage(bool replay) {
    _replayWhileSamePage = replay;
    return *this;
  }
  OverlayPageChanger& SetTweenTime(float seconds) {
    _tweenTime = seconds;
    return *this;
  }

  OverlayPageChanger& Reset() override;
  engine::RoutineHandle _Show() override;
  engine::RoutineHandle Leave();
  utility::WaitForStandardYieldInstruction Leave(bool wait);

 protected:
  OverlayPageChanger() = default;
  void ReturnToPool() override;
};

}  // namespace pages
