#pragma once
// murlo's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/compute/ComputeMode.h"

namespace app {

struct Options {
  bool headless = false;
  double dt = 1.0 / 60.0;
  long long frames = 36000;
  bool framesSet = false;  // --frames given (a screenshot defaults to 30)
  int matches = 1;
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

// Fills `options`, or returns the error text of a bad option.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);
std::string Usage();

}  // namespace app
