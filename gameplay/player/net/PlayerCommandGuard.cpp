#include "gameplay/player/net/PlayerCommandGuard.h"

#include <algorithm>
#include <string>

#include "gameplay/player/PlayerController.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetConnection.h"

namespace gameplay {

bool PlayerCommandGuard::FromGuest(const PlayerController& player) {
  const net::NetIdentity* identity = player.Identity();
  return identity != nullptr && identity->owner != nullptr && !identity->owner->IsLocal();
}

bool PlayerCommandGuard::Allow(const PlayerController& player, Kind kind, std::string_view command) {
  if (!FromGuest(player)) return true;
  Bucket& b = buckets_[static_cast<std::size_t>(kind)];
  const float rate = RateOf(kind);
  const double now = engine::CurrentEngine().unscaledTime;
  if (b.tokens < 0.0f) {
    b.tokens = rate;
  } else {
    b.tokens = std::min(rate, b.tokens + static_cast<float>(now - b.last) * rate);
  }
  b.last = now;
  if (b.tokens >= 1.0f) {
    b.tokens -= 1.0f;
    return true;
  }
  const std::string key = "PlayerCommandGuard." + std::to_string(player.playerIndex.Get()) + "." + std::string(command);
  engine::Log::Limited(key, engine::LogLevel::Warning,
                       std::string(command) + " dropped: more than " + std::to_string(static_cast<int>(rate)) +
                           " per second from seat " + std::to_string(player.playerIndex.Get()),
                       &player);
  return false;
}

}  // namespace gameplay
