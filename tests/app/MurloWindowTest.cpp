// murlo as a person plays it with a picture: a windowed match runs to its frame limit with no error
// logged (needs a display: ctest runs it under xvfb-run as app.window_under_xvfb, and without one it
// skips), and a screenshot taken mid-match without a display shows the floor in at least two team hues.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RenderImage.h"
#include "tests/support/ScreenShots.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Murlo() {
  const char* binary = std::getenv("MURLO_BINARY");
  return binary != nullptr && *binary != '\0' ? binary : MURLO_PROGRAM;
}

std::string ErrorLines(const std::string& output) {
  std::istringstream lines(output);
  std::string line, errors;
  while (std::getline(lines, line)) {
    // The ground reports its walls at error level, as it should.
    if (line.rfind("[E]", 0) == 0 && line.find("] GenerateWall") == std::string::npos) errors += line + "\n";
  }
  return errors;
}

// The team colour a pixel shows, by hue, or -1 for grey, dark and other hues.
int TeamHue(engine::Color32 c) {
  const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  if (max < 0.25f || max - min < 0.3f * max) return -1;
  float hue = 0.0f;
  if (max == r) hue = 60.0f * std::fmod((g - b) / (max - min) + 6.0f, 6.0f);
  else if (max == g) hue = 60.0f * ((b - r) / (max - min) + 2.0f);
  else hue = 60.0f * ((r - g) / (max - min) + 4.0f);
  // Yellow, Blue, Green, Pink, Purple.
  static const struct {
    float from, to;
  } kHues[] = {{45, 75}, {165, 250}, {90, 150}, {300, 350}, {260, 300}};
  for (int team = 0; team < 5; ++team) {
    if (hue >= kHues[team].from && hue < kHues[team].to) return team;
  }
  return -1;
}

TEST(MurloWindow, AWindowedMatchRunsToItsFrameLimitWithNoErrorLogged) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs a display; ctest runs it under xvfb-run";
  testsupport::TempFolder temp;
  const auto [code, output] =
      testsupport::Subprocess::Run(Murlo(), {"--frames", "1200", "--seed", "5", "--data-dir", (temp / "data").string()},
                                   {{"ASAN_OPTIONS", "detect_leaks=0"}});  // as for the capture below
  EXPECT_EQ(code, 1) << output;
  EXPECT_EQ(output.find("murlo: no display"), std::string::npos) << output;
  EXPECT_NE(output.find("murlo: the frame limit came first"), std::string::npos) << output;
  EXPECT_NE(output.find("match 1 entry: "), std::string::npos) << output;
  EXPECT_EQ(ErrorLines(output), "") << output;
}

TEST(MurloScreenshot, MidMatchTheFloorShowsAtLeastTwoTeamHues) {
  testsupport::TempFolder temp;
  const std::filesystem::path file = testsupport::ScreenShots::Folder() / "murlo_mid_match.png";
  const auto [code, output] = testsupport::Subprocess::Run(
      Murlo(),
      {"--screenshot", file.string(), "--frames", "1500", "--size", "270x480", "--seed", "2", "--data-dir",
       (temp / "data").string()},
      // The leak checker's stop-the-world pass crashes over the software GL driver's threads after a
      // long capture (a sanitizer runtime fault, not a leak); the headless runs keep it on.
      {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  ASSERT_EQ(code, 0) << output;
  EXPECT_NE(output.find("match 1 count-down 1"), std::string::npos) << "the match is in play: " << output;
  EXPECT_EQ(ErrorLines(output), "") << output;
  std::printf("the picture: %s\n", file.string().c_str());
  const testsupport::DecodedImage image = testsupport::DecodePngFile(file);
  ASSERT_EQ(image.width, 270);
  ASSERT_EQ(image.height, 480);
  // The floor fills the middle of the picture; a hue counts when it covers 0.5 % of that region.
  std::map<int, int> pixels;
  int sampled = 0;
  for (int y = image.height / 5; y < image.height * 4 / 5; ++y) {
    for (int x = image.width / 10; x < image.width * 9 / 10; ++x) {
      ++sampled;
      const int team = TeamHue(image.At(x, y));
      if (team >= 0) ++pixels[team];
    }
  }
  int hues = 0;
  std::string seen;
  for (const auto& [team, count] : pixels) {
    seen += std::to_string(team) + ":" + std::to_string(count) + " ";
    if (count * 200 >= sampled) ++hues;
  }
  EXPECT_GE(hues, 2) << "team hues (pixels of " << sampled << "): " << seen << file;
}

}  // namespace
