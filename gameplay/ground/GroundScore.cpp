#include "gameplay/ground/GroundScore.h"

#include <algorithm>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace gameplay {

ScoreMessage GroundScore::Count(const std::array<int, 5>& tallies, bool reset) {
  std::array<int, 5> counts{};
  if (!reset) counts = {yellowScore, blueScore, greenScore, pinkScore, purpleScore};
  for (std::size_t i = 0; i < counts.size(); ++i) counts[i] += tallies[i];
  lastSent_ = ScoreMessage{counts[0], counts[1], counts[2], counts[3], counts[4]};
  return *lastSent_;
}

std::optional<ScoreMessage> GroundScore::CountIfChanged(const std::array<int, 5>& tallies) {
  const ScoreMessage now{tallies[0], tallies[1], tallies[2], tallies[3], tallies[4]};
  if (lastSent_ && *lastSent_ == now) return std::nullopt;
  lastSent_ = now;
  return now;
}

void GroundScore::GetServerScore(const ScoreMessage& message) {
  yellowScore = message.yellowScore;
  blueScore = message.blueScore;
  greenScore = message.greenScore;
  pinkScore = message.pinkScore;
  purpleScore = message.purpleScore;
  ServerScoreUpdataTime = static_cast<float>(engine::CurrentEngine().time);
}

const std::array<int, 5>& GroundScore::Refill() {
  cacheScore_ = {yellowScore, blueScore, greenScore, pinkScore, purpleScore};
  return cacheScore_;
}

int GroundScore::GetColorScore(systems::ColorType color) {
  const int index = static_cast<int>(color);
  if (index < 0 || index >= 5) return 0;
  return Refill()[static_cast<std::size_t>(index)];
}

std::array<GroundScore::ScoreWrapper, 5> GroundScore::GetPlayerScoresOrder() {
  const std::array<int, 5>& scores = Refill();
  std::array<ScoreWrapper, 5> order;
  for (int i = 0; i < 5; ++i) order[static_cast<std::size_t>(i)] = {i, scores[static_cast<std::size_t>(i)]};
  std::stable_sort(order.begin(), order.end(),
                   [](const ScoreWrapper& a, const ScoreWrapper& b) { return a.score > b.score; });
  return order;
}

systems::ColorType GroundScore::GetTopScorePlayer() {
  const long long frame = engine::CurrentEngine().frameCount;
  if (lastUpdate_ >= 0 && frame - lastUpdate_ <= 4) return topIndex_;
  lastUpdate_ = frame;
  topIndex_ = systems::ColorType::NoColor;
  const std::array<int, 5>& scores = Refill();
  int best = 0;
  for (int i = 0; i < 5; ++i) {
    if (scores[static_cast<std::size_t>(i)] > best) {
      best = scores[static_cast<std::size_t>(i)];
      topIndex_ = static_cast<systems::ColorType>(i);
    }
  }
  return topIndex_;
}

}  // namespace gameplay
