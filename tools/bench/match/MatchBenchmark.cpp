// murlo_bench_match: how fast a whole single-play match simulates headless, what a host frame costs in
// play and where it goes, and how both scale with players, arena size and clean-ups. Every case runs
// twice with one seed; a case whose two outcomes (scores, grid hash) differ is marked INVALID.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "GuestTraffic.h"
#include "MatchBenchRun.h"
#include "content/load/ContentLoader.h"
#include "tests/support/MatchWorld.h"
#include "content/RegisterTypes.h"
#include "platform/engine/loop/EngineConfig.h"

#ifndef MURLO_BENCH_BUILD
#define MURLO_BENCH_BUILD "unknown"
#endif

namespace {

using tools::FrameBucket;
using tools::MatchBenchConfig;
using tools::MatchBenchResult;

constexpr std::uint64_t kSeeds[] = {1, 2};

std::string Compiler() {
#if defined(__clang__)
  return std::string("clang ") + __clang_version__;
#elif defined(__GNUC__)
  return std::string("g++ ") + __VERSION__;
#else
  return "unknown";
#endif
}

std::string Cpu() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) {
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos) return line.substr(colon + 2);
    }
  }
  return "unknown";
}

// FNV-1a over the content files' names and bytes, in name order.
std::uint64_t ContentHash(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::uint64_t hash = 1469598103934665603ull;
  const auto add = [&hash](const std::string& bytes) {
    for (const char c : bytes) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  };
  for (const auto& file : files) {
    add(std::filesystem::relative(file, folder).string());
    std::ifstream in(file, std::ios::binary);
    add(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  return hash;
}

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

double Mean(const std::vector<double>& values) {
  return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

bool SameOutcome(const MatchBenchResult& a, const MatchBenchResult& b) {
  return a.outcome.finalScores == b.outcome.finalScores && a.outcome.counts == b.outcome.counts &&
         a.outcome.gridHash == b.outcome.gridHash && a.outcome.colorOrder == b.outcome.colorOrder;
}

struct Case {
  MatchBenchResult first;
  bool valid = false;
};

// Runs `config` twice; the first run's figures stand.
Case Run(const MatchBenchConfig& config, bool once = false) {
  Case c;
  c.first = tools::RunMatch(config);
  if (once) return c;
  const MatchBenchResult again = tools::RunMatch(config);
  c.valid = c.first.completed && again.completed && SameOutcome(c.first, again);
  return c;
}

std::string Validity(const Case& c) {
  if (!c.first.completed) return "INVALID (the match did not come back to the lobby)";
  if (!c.valid) return "INVALID (same seed, other outcome)";
  char text[96];
  std::snprintf(text, sizeof text, "valid (grid %016llx)", static_cast<unsigned long long>(c.first.outcome.gridHash));
  return text;
}

double PlayRatio(const MatchBenchResult& r) { return r.playWallSeconds > 0 ? r.playSimSeconds / r.playWallSeconds : 0; }
double MatchRatio(const MatchBenchResult& r) {
  return r.matchWallSeconds > 0 ? r.matchSimSeconds / r.matchWallSeconds : 0;
}

void PrintScalingRow(const char* axis, const std::string& value, const Case& c) {
  const MatchBenchResult& r = c.first;
  std::printf("  %-9s %-10s play %7.0f sim s/wall s, host frame mean %7.1f us, p95 %7.1f us, physics %6.1f us, "
              "game logic %6.1f us  %s\n",
              axis, value.c_str(), PlayRatio(r), Mean(r.playFrameSeconds) * 1e6, Quantile(r.playFrameSeconds, 0.95) * 1e6,
              r.playFrameSeconds.empty() ? 0.0
                                         : r.playBuckets[static_cast<std::size_t>(FrameBucket::Physics)] * 1e6 /
                                               static_cast<double>(r.playFrameSeconds.size()),
              r.playFrameSeconds.empty() ? 0.0
                                         : r.playBuckets[static_cast<std::size_t>(FrameBucket::GameLogic)] * 1e6 /
                                               static_cast<double>(r.playFrameSeconds.size()),
              Validity(c).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // --quick: the first speed case alone, once (for a profiler).
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  content::RegisterTypes();
  const engine::EngineConfig engineDefaults;
  std::printf("murlo_bench_match\n");
  std::printf("build:        %s\n", MURLO_BENCH_BUILD);
  std::printf("compiler:     %s\n", Compiler().c_str());
  std::printf("frame time:   1/60 s; physics step %.2f s\n", engineDefaults.fixedDeltaTime);
  std::printf("seeds:        %llu, %llu (each case runs twice with its seed)\n",
              static_cast<unsigned long long>(kSeeds[0]), static_cast<unsigned long long>(kSeeds[1]));
  std::printf("content:      %s, hash %016llx\n", content::ContentLoader::DefaultFolder().string().c_str(),
              static_cast<unsigned long long>(ContentHash(content::ContentLoader::DefaultFolder())));
  std::printf("cpu:          %s (%u threads)\n", Cpu().c_str(), std::thread::hardware_concurrency());
  std::printf("host:         headless, null render and audio back ends; times are the thread's CPU time except\n"
              "              the sim s/wall s ratios\n\n");

  std::printf("speed: the default single-play match (the first mode, computer players in every free seat, autoplay)\n");
  std::vector<Case> speed;
  for (const std::uint64_t seed : kSeeds) {
    speed.push_back(Run({.seed = seed}, quick));
    if (quick) break;
    const MatchBenchResult& r = speed.back().first;
    std::printf("  seed %llu: play %.1f sim s in %.3f wall s = %.0f sim s/wall s; whole match %.1f sim s in %.3f wall s "
                "= %.0f; %zu errors logged; %s\n",
                static_cast<unsigned long long>(seed), r.playSimSeconds, r.playWallSeconds, PlayRatio(r),
                r.matchSimSeconds, r.matchWallSeconds, MatchRatio(r), r.errorsLogged, Validity(speed.back()).c_str());
  }
  for (const std::string& line : speed.front().first.lines) {
    if (line.find(" outcome: ") != std::string::npos || line.find(" entry: ") != std::string::npos) {
      std::printf("    %s\n", line.c_str());
    }
  }

  const MatchBenchResult& base = speed.front().first;
  const std::vector<double>& frames = base.playFrameSeconds;
  std::printf("\nhost cost per play frame (seed %llu, %zu frames): mean %.1f us, p50 %.1f, p95 %.1f, p99 %.1f, max %.1f\n",
              static_cast<unsigned long long>(kSeeds[0]), frames.size(), Mean(frames) * 1e6, Quantile(frames, 0.5) * 1e6,
              Quantile(frames, 0.95) * 1e6, Quantile(frames, 0.99) * 1e6, Quantile(frames, 1.0) * 1e6);
  for (std::size_t b = 0; b < base.playBuckets.size(); ++b) {
    const double perFrame = frames.empty() ? 0.0 : base.playBuckets[b] / static_cast<double>(frames.size());
    std::printf("  %-44s %8.1f us per frame\n", tools::BucketName(static_cast<FrameBucket>(b)), perFrame * 1e6);
  }

  if (quick) return 0;
  std::printf("\nscaling, one axis at a time from the default match (seed %llu):\n",
              static_cast<unsigned long long>(kSeeds[0]));
  for (const int players : {1, 2, 3}) {
    PrintScalingRow("players", std::to_string(2 * players) + " (2x" + std::to_string(players) + ")",
                    Run({.seed = kSeeds[0], .teams = 2, .players = players}));
  }
  for (const int n : {10, 20, 40, 80}) {
    PrintScalingRow("arena", std::to_string(n) + "x" + std::to_string(n), Run({.seed = kSeeds[0], .field = n}));
  }
  PrintScalingRow("clean-ups", "none", Run({.seed = kSeeds[0], .cleanUps = false}));
  PrintScalingRow("clean-ups", "song's", Run({.seed = kSeeds[0], .cleanUps = true}));

  std::printf("\nguests in process (team play over the in-memory transport, the tests' quick songs, six players;\n"
              "bytes per guest per simulated second of play, counted at each guest's transport):\n");
  using World = testsupport::MatchWorld;
  const struct {
    const char* label;
    const char* mode;
    const char* song;
    std::vector<int> guests;
  } worlds[] = {{"TwoTeams, clean-ups, 30x20", World::kCleanUpMode, World::kCleanUpSong, {0, 1, 5}},
                {"TwoTeams, none, 30x20", World::kPlainMode, World::kPlainSong, {0, 1, 5}},
                {"ThreeTeams, none, 26x26", "ThreeTeams", World::kPlainSong, {5}}};
  for (const auto& w : worlds) {
    for (const int guests : w.guests) {
      const tools::GuestTrafficResult g = tools::RunGuests(guests, kSeeds[0], w.mode, w.song);
      const double frame = g.playFrames > 0 ? g.playWallSeconds * 1e6 / static_cast<double>(g.playFrames) : 0.0;
      std::printf("  %-27s %d guests: world frame %.1f us wall, %.0f sim s/wall s; per guest sent %.0f B/s, "
                  "received %.0f B/s; %s%s\n",
                  w.label, guests, frame, g.playWallSeconds > 0 ? g.playSimSeconds / g.playWallSeconds : 0.0,
                  g.sentPerSecond, g.receivedPerSecond, g.completed ? "completed" : "INVALID (did not come back to the lobby)",
                  g.guestsMatchHost ? "" : ", INVALID (a guest's scores differ from the host's)");
      if (guests == 0) continue;
      for (const auto& [name, bytes] : g.receivedByMessage) std::printf("      received %-28s %8.1f B/s\n", name.c_str(), bytes);
      for (const auto& [name, bytes] : g.sentByMessage) std::printf("      sent     %-28s %8.1f B/s\n", name.c_str(), bytes);
    }
  }

  bool allValid = true;
  for (const Case& c : speed) allValid = allValid && c.valid;
  return allValid ? 0 : 1;
}
