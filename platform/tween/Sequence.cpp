/*
 * Registers a new empty sequence with the current manager and returns its handle.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenManager.h"

namespace tween {

Sequence NewSequence() {
  auto state = std::make_shared<SequenceState>();
  TweenManager::Current().Add(state);
  return Sequence(std::move(state));
}

}  // namespace tween
