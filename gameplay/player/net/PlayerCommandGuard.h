#pragma once
// The host's rate limits on a guest's commands to its own player: token buckets per command over
// unscaled time, one refusal line per player and command at most every few seconds. The host's own
// connection is not limited.
#include <array>
#include <string_view>

namespace gameplay {

class PlayerController;

class PlayerCommandGuard {
 public:
  enum class Kind { AddEnergy, UseEnergy, BubbleEffect, SetKinematic, Count };

  // Commands per second, which is also the burst.
  static constexpr float RateOf(Kind kind) { return kind == Kind::UseEnergy ? 10.0f : 20.0f; }

  // True when the command may run now; false drops it (logged, rate-limited).
  bool Allow(const PlayerController& player, Kind kind, std::string_view command);
  // The body of a guest's command runs on the host for a connection other than the host's own.
  static bool FromGuest(const PlayerController& player);

 private:
  struct Bucket {
    float tokens = -1.0f;  // below 0: not used yet, full
    double last = 0.0;
  };
  std::array<Bucket, static_cast<std::size_t>(Kind::Count)> buckets_{};
};

}  // namespace gameplay
