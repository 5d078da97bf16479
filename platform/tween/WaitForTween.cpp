/*
 * Suspends frame by frame until the tween is killed or completed, and ends at once for a null
 * state.
 */
#include "platform/engine/routine/Wait.h"
#include "platform/tween/TweenControl.h"

namespace tween {

engine::Routine WaitForTween(std::shared_ptr<TweenState> state) {
  while (state && !state->killed && !state->completed) co_await engine::NextFrame{};
}

}  // namespace tween
