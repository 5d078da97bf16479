#include "app/MatchLines.h"

#include <algorithm>
#include <cstdio>

#include "platform/prefs/CEscape.h"

namespace app {
namespace {

std::string Prefix(int match) { return "match " + std::to_string(match) + " "; }

std::string Quoted(const std::string& text) { return "\"" + prefs::CEscape(text) + "\""; }

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::int32_t CellsOf(const gameplay::ColorCounts& counts, systems::ColorType color) {
  const auto index = static_cast<std::size_t>(color);
  return index < counts.size() ? counts[index] : 0;
}

}  // namespace

std::string MatchLines::ColorName(systems::ColorType color) {
  const auto name = systems::EnumName(color);
  return name ? std::string(*name) : "Color" + std::to_string(static_cast<int>(color));
}

std::vector<systems::ColorType> MatchLines::MatchColors(const gameplay::MatchEntry& entry) {
  std::vector<systems::ColorType> colors;
  for (const gameplay::MatchSeat& seat : entry.seats) {
    const int c = static_cast<int>(seat.color);
    if (c < 0 || c >= 5) continue;
    if (std::find(colors.begin(), colors.end(), seat.color) == colors.end()) colors.push_back(seat.color);
  }
  if (colors.empty()) {
    for (int c = 0; c < 5; ++c) colors.push_back(static_cast<systems::ColorType>(c));
  }
  std::sort(colors.begin(), colors.end());
  return colors;
}

std::string MatchLines::Entry(int match, const gameplay::MatchEntry& entry) {
  std::string line = Prefix(match) + "entry: mode " + entry.modeId + " " + std::to_string(entry.teams) + "x" +
                     std::to_string(entry.players) + ", arena " + std::to_string(entry.fieldX) + "x" +
                     std::to_string(entry.fieldY) + ", clean-ups " + (entry.cleanUps ? "yes" : "no") + ", song " +
                     entry.songId + " " + Quoted(entry.songTitle) + ", seed " + std::to_string(entry.seed) + ", seats";
  if (entry.seats.empty()) return line + " none";
  for (std::size_t i = 0; i < entry.seats.size(); ++i) {
    const gameplay::MatchSeat& seat = entry.seats[i];
    line += (i == 0 ? " " : "; ") + std::to_string(seat.index) + " " + Quoted(seat.name) + " " + ColorName(seat.color) +
            " " + (seat.human ? "human" : "computer");
  }
  return line;
}

std::string MatchLines::CountDown(int match, int number) { return Prefix(match) + "count-down " + std::to_string(number); }

std::string MatchLines::Progress(int match, int songSeconds, const std::vector<systems::ColorType>& colors,
                                 const gameplay::ColorCounts& cells, int totalBlocks) {
  std::string line = Prefix(match) + "at " + std::to_string(songSeconds) + " s:";
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const double share = totalBlocks > 0 ? 100.0 * CellsOf(cells, colors[i]) / totalBlocks : 0.0;
    line += (i == 0 ? " " : ", ") + ColorName(colors[i]) + " " + Fixed(share, 1) + "%";
  }
  return line;
}

std::string MatchLines::CleanUp(int match, const gameplay::MatchCleanUp& cleanUp,
                                const std::vector<systems::ColorType>& colors) {
  std::string line = Prefix(match) + "clean-up " + std::to_string(cleanUp.index) + " at " + Fixed(cleanUp.songTime, 3) + " s:";
  for (std::size_t i = 0; i < colors.size(); ++i) {
    line += (i == 0 ? " " : ", ") + ColorName(colors[i]) + " +" + std::to_string(CellsOf(cleanUp.counts, colors[i]));
  }
  return line;
}

std::string MatchLines::Outcome(int match, const gameplay::MatchOutcome& outcome) {
  std::string line = Prefix(match) + "outcome: order";
  if (outcome.colorOrder.empty()) line += " none";
  for (std::size_t i = 0; i < outcome.colorOrder.size(); ++i) {
    const systems::ColorType color = outcome.colorOrder[i];
    line += (i == 0 ? " " : ", ") + ColorName(color) + " " + std::to_string(CellsOf(outcome.finalScores, color));
  }
  line += "; rank " + std::to_string(outcome.rank) + ", share " + Fixed(outcome.share, 3) + ", stars " +
          std::to_string(outcome.stars);
  line += "; coins " + std::to_string(outcome.coinsByRank) + " by rank, " + std::to_string(outcome.coinsByItems) +
          " by items, " + std::to_string(outcome.coinsByDoubling) + " by doubling";
  line += "; keys " + std::to_string(outcome.keys);
  line += "; totals coins " + std::to_string(outcome.coinsAfter) + ", keys " + std::to_string(outcome.keysAfter);
  return line;
}

}  // namespace app
