#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/render/compute/ComputeSupport.h"

namespace app {
namespace {

bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so the end must be the terminator: "0.5s"
  // is refused. It also accepts "inf" and "nan", and turns "1e999" into infinity; isfinite refuses
  // all three.
  if (end == nullptr || *end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

template <class T>
bool ParseInteger(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes no leading space or plus sign and reports a value too large for T. With "12x"
  // it stores 12 in out before the ptr test fails, so out means something only when the answer is
  // true.
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last;
}

// "WxH" with both sides from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
  // The split is at the first x: "1080x1920" gives "1080" and "1920". A missing side is empty text
  // and a second x stays in the height, and ParseInteger refuses both.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseInteger(text.substr(0, x), w) || !ParseInteger(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  // Written only after both sides pass, so a bad size leaves the caller's width and height as they
  // were.
  width = w;
  height = h;
  return true;
}

}  // namespace

std::string Usage() {
  return "usage: murlo [--headless] [--dt S] [--frames N] [--matches K] [--seed N] [--verbose]\n"
         "             [--screenshot FILE] [--size WxH] [--compute auto|gpu|cpu]\n"
         "             [--data-dir PATH] [--content-dir PATH] [--dump-prefs] [--offline]\n"
         "  --headless   run without a window\n"
         "  --dt S       simulated seconds per frame (default 1/60)\n"
         "  --frames N   stop after N frames (default 36000 per match; none for endless matches)\n"
         "  --matches K  stop after K matches and the return to the lobby (default 1; in a window\n"
         "               match after match until it is closed)\n"
         "  --seed N     random seed (default: the wall clock's seconds)\n"
         "  --verbose    print debug logs\n"
         "  --screenshot FILE  step the frames (default 1500: mid-match) with GL, write the last one to FILE as PNG\n"
         "  --size WxH   the screen in pixels (default 1080x1920; a window shows it at half size)\n"
         "  --compute M  GPU compute kernels: auto (GPU where there is one), gpu or cpu\n"
         "  --data-dir PATH     the data folder (progress); default MURLO_DATA_DIR, $XDG_DATA_HOME/murlo or\n"
         "                      ~/.local/share/murlo\n"
         "  --content-dir PATH  the content data folder (default: the build's content/data)\n"
         "  --dump-prefs        print the stored entries (key, type, value) and exit; only reads\n"
         "  --offline    report the network as unreachable (advertisement requests fail)\n";
}

int MatchesToPlay(const Options& options, bool window) {
  if (options.matchesSet) return options.matches;
  return window && !options.screenshot ? -1 : options.matches;
}

long long FrameLimit(const Options& options, bool window) {
  if (options.framesSet) return options.frames;
  const int matches = MatchesToPlay(options, window);
  if (matches < 0) return -1;
  return kFramesPerMatch * (matches > 1 ? matches : 1);
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--dt") {
      double dt = 0.0;
      if (!value(text) || !ParseDouble(text, dt) || dt <= 0.0 || dt > 1.0) return "--dt needs seconds in (0, 1]";
      options.dt = dt;
    } else if (arg == "--frames") {
      long long frames = 0;
      if (!value(text) || !ParseInteger(text, frames) || frames < 1) return "--frames needs a positive count";
      options.frames = frames;
      options.framesSet = true;
    } else if (arg == "--matches") {
      int matches = 0;
      if (!value(text) || !ParseInteger(text, matches) || matches < 0) return "--matches needs a count of 0 or more";
      options.matches = matches;
      options.matchesSet = true;
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      if (!value(text) || !ParseInteger(text, seed)) return "--seed needs a non-negative integer";
      options.seed = seed;
    } else if (arg == "--screenshot") {
      if (!value(text) || text.empty()) return "--screenshot needs a file";
      options.screenshot = text;
    } else if (arg == "--size") {
      if (!value(text) || !ParseSize(text, options.width, options.height)) return "--size needs WxH, 1 to 16384 each";
    } else if (arg == "--compute") {
      const auto mode = value(text) ? render::ComputeSupport::Parse(text) : std::nullopt;
      if (!mode) return "--compute needs auto, gpu or cpu";
      options.compute = *mode;
    } else if (arg == "--data-dir") {
      if (!value(text) || text.empty()) return "--data-dir needs a folder";
      options.dataDir = text;
    } else if (arg == "--content-dir") {
      if (!value(text) || text.empty()) return "--content-dir needs a folder";
      options.contentDir = text;
    } else if (arg == "--dump-prefs") {
      options.dumpPrefs = true;
    } else if (arg == "--offline") {
      options.offline = true;
    } else {
      return "unknown option: " + arg;
    }
  }
  return std::nullopt;
}

}  // namespace app
