/*
 * Keeps time and events under the caller's control: posted events pile up in order until
 * TakeEvents hands them all over.
 */
#include "platform/engine/loop/HeadlessPlatform.h"

#include <cmath>

namespace engine {

void HeadlessPlatform::BeginFrame(double realDt) {
  // NaN, infinite, zero and negative steps are dropped, so the clock never runs backwards.
  if (std::isfinite(realDt) && realDt > 0.0) realTime_ += realDt;
}

std::vector<PlatformEvent> HeadlessPlatform::TakeEvents() {
  std::vector<PlatformEvent> out;
  out.swap(events_);
  return out;
}

void HeadlessPlatform::PostFocus(bool focused) {
  PlatformEvent e;
  e.kind = PlatformEventKind::Focus;
  e.flag = focused;
  Post(e);
}

void HeadlessPlatform::PostPause(bool paused) {
  PlatformEvent e;
  e.kind = PlatformEventKind::Pause;
  e.flag = paused;
  Post(e);
}

void HeadlessPlatform::PostQuit() {
  PlatformEvent e;
  e.kind = PlatformEventKind::Quit;
  Post(e);
}

}  // namespace engine
