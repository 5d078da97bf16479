#pragma once
// murlo's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/compute/ComputeMode.h"

namespace app {

// The default frame limit per match: ten simulated minutes at 60 frames a second, far more than a
// match takes, so that the limit only catches a hang.
inline constexpr long long kFramesPerMatch = 36000;
// A screenshot's default frames: 25 simulated seconds, which is mid-match.
inline constexpr long long kScreenshotFrames = 1500;

struct Options {
  bool headless = false;
  double dt = 1.0 / 60.0;
  long long frames = kFramesPerMatch;
  bool framesSet = false;  // --frames given (a screenshot defaults to 30)
  int matches = 1;
  bool matchesSet = false;  // --matches given (a window then plays match after match)
  std::optional<std::uint64_t> seed;
  bool verbose = false;
  bool help = false;
  std::optional<std::string> screenshot;  // --screenshot FILE
  int width = 0;                          // --size WxH; 0: the default screen
  int height = 0;
  render::ComputeMode compute = render::ComputeMode::Auto;
  std::optional<std::string> dataDir;     // --data-dir PATH
  std::optional<std::string> contentDir;  // --content-dir PATH
  bool dumpPrefs = false;                 // --dump-prefs
  bool offline = false;                   // --offline: the network reads as unreachable
};

// The matches to play: --matches, else one headless and match after match (-1) in a window.
int MatchesToPlay(const Options& options, bool window);
// The frame limit: --frames, else kFramesPerMatch for each match; none (-1) for endless matches.
long long FrameLimit(const Options& options, bool window);

// Fills `options`, or returns the error text of a bad option.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);
std::string Usage();

}  // namespace app
