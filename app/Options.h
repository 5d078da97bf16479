#pragma once
// murlo's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  double dt = 1.0 / 60.0;
  long long frames = 36000;
  int matches = 1;
  std::optional<std::uint64_t> seed;
  bool verbose = false;
  bool help = false;
};

// Fills `options`, or returns the error text of a bad option.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);
std::string Usage();

}  // namespace app
