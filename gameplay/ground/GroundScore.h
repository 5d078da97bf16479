#pragma once
// The painted cells per colour as every peer last received them from the host (ScoreMessage), the order
// of the colours and the leading colour. The host builds its messages from the grid's tallies; every
// peer, the host included, stores what arrives.
#include <array>
#include <optional>

#include "gameplay/ScoreMessage.h"
#include "systems/enums/ColorType.h"

namespace gameplay {

class GroundScore {
 public:
  struct ScoreWrapper {
    int index = 0;  // the colour
    int score = 0;
    friend bool operator==(const ScoreWrapper&, const ScoreWrapper&) = default;
  };

  int yellowScore = 0;
  int blueScore = 0;
  int greenScore = 0;
  int pinkScore = 0;
  int purpleScore = 0;
  // The engine's time when the last ScoreMessage was stored.
  float ServerScoreUpdataTime = 0.0f;

  // Host: the message of a count. `reset`: the tallies; otherwise the stored counts plus the tallies
  // (modes with clean-ups, whose sweeps empty the grid between counts). The counts themselves change
  // only when the message arrives.
  ScoreMessage Count(const std::array<int, 5>& tallies, bool reset);
  // Host, per physics step: the reset count, unless it equals the last message counted.
  std::optional<ScoreMessage> CountIfChanged(const std::array<int, 5>& tallies);

  // Every peer: stores the five counts and stamps ServerScoreUpdataTime with the engine's time.
  void GetServerScore(const ScoreMessage& message);
  // 0 for NoColor and any value outside the five colours.
  int GetColorScore(systems::ColorType color);
  // The five colours, highest count first; equal counts keep colour order.
  std::array<ScoreWrapper, 5> GetPlayerScoresOrder();
  // Recomputed when more than 4 frames passed since the last computation; NoColor while every count is 0.
  systems::ColorType GetTopScorePlayer();

 private:
  const std::array<int, 5>& Refill();

  std::array<int, 5> cacheScore_{};
  long long lastUpdate_ = -1;
  systems::ColorType topIndex_ = systems::ColorType::NoColor;
  std::optional<ScoreMessage> lastSent_;
};

}  // namespace gameplay
