#pragma once
// What one match came to on one peer: printed by the main job, compared across runs by the benchmark and
// checked by the tests. Plain data, filled by the rules object as the match goes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "systems/enums/ColorType.h"

namespace gameplay {

// The cells of each of the five colours, in colour order.
using ColorCounts = std::array<std::int32_t, 5>;

struct MatchSeat {
  std::int32_t index = -1;
  std::string name;
  systems::ColorType color = systems::ColorType::NoColor;
  bool human = false;

  bool operator==(const MatchSeat&) const = default;
};

struct MatchEntry {
  std::string modeId;
  std::int32_t teams = 0;
  std::int32_t players = 0;
  std::int32_t fieldX = 0;
  std::int32_t fieldY = 0;
  bool cleanUps = false;
  std::string songId;
  std::string songTitle;
  std::uint64_t seed = 0;
  std::vector<MatchSeat> seats;

  bool operator==(const MatchEntry&) const = default;
};

struct MatchCleanUp {
  std::int32_t index = 0;
  float songTime = 0.0f;
  // What this count added to the running scores.
  ColorCounts counts{};

  bool operator==(const MatchCleanUp&) const = default;
};

struct MatchOutcome {
  MatchEntry match;

  // Every count the host made (each clean-up, and the end of play in clean-up modes).
  std::vector<ColorCounts> counts;
  ColorCounts finalScores{};
  std::int32_t totalBlocks = 0;
  // The match's colours by score, descending, ties in colour order.
  std::vector<systems::ColorType> colorOrder;

  // The local player's result; rank -1 without a local colour.
  std::int32_t localSeat = -1;
  std::int32_t rank = -1;
  float share = 0.0f;
  std::int32_t stars = 0;

  std::int32_t coinsByRank = 0;
  std::int32_t coinsByItems = 0;
  std::int32_t coinsByDoubling = 0;
  std::int32_t keys = 0;

  std::int64_t coinsBefore = 0;
  std::int64_t coinsAfter = 0;
  std::int64_t keysBefore = 0;
  std::int64_t keysAfter = 0;

  std::uint64_t gridHash = 0;
  bool quit = false;

  bool operator==(const MatchOutcome&) const = default;
};

}  // namespace gameplay
