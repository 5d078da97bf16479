/*
 * Supplies the frame time that stamps events, and clears out finished links.
 */
#include "platform/net/transport/MemoryTransportHub.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace net {

MemoryTransportHub::MemoryTransportHub(int latencyFrames, FrameClock clock)
    : latency_(latencyFrames < 0 ? 0 : latencyFrames), clock_(std::move(clock)) {}

long long MemoryTransportHub::Now() const {
  if (clock_) return clock_();
  engine::Engine* e = engine::CurrentEngineOrNull();
  // With neither clock nor engine the time stays 0, and events, due at 1 or later, do not arrive.
  return e != nullptr ? e->frameCount : 0;
}

void MemoryTransportHub::Prune() {
  std::erase_if(links_, [](const std::shared_ptr<Link>& link) { return link->server == nullptr && link->client == nullptr; });
}

}  // namespace net
