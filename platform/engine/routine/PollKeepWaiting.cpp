/*
 * Polls the borrowed waiter once per frame; it must outlive this coroutine.
 */
#include "platform/engine/routine/Task.h"

namespace engine::detail {

Routine PollKeepWaiting(bool (*keepWaiting)(void*), void* waiter) {
  while (keepWaiting(waiter)) co_await NextFrame{};
}

}  // namespace engine::detail
