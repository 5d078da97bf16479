// The match count and frame limit murlo runs to: from --matches and --frames, else from where it runs.
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

app::Options Parsed(std::vector<std::string> args) {
  app::Options options;
  EXPECT_FALSE(app::ParseOptions(args, options).has_value());
  return options;
}

TEST(Options, MatchesAndTheFrameLimitFollowTheOptionsAndTheWindow) {
  struct Case {
    std::vector<std::string> args;
    bool window;
    int matches;
    long long frames;
  } cases[] = {
      {{}, false, 1, app::kFramesPerMatch},
      {{"--matches", "3"}, false, 3, 3 * app::kFramesPerMatch},
      {{"--matches", "0"}, false, 0, app::kFramesPerMatch},
      {{"--matches", "3", "--frames", "100"}, false, 3, 100},
      {{}, true, -1, -1},
      {{"--frames", "1200"}, true, -1, 1200},
      {{"--matches", "2"}, true, 2, 2 * app::kFramesPerMatch},
      {{"--screenshot", "a.png"}, true, 1, app::kFramesPerMatch},
  };
  for (const Case& c : cases) {
    const app::Options options = Parsed(c.args);
    EXPECT_EQ(app::MatchesToPlay(options, c.window), c.matches) << testing::PrintToString(c.args) << c.window;
    EXPECT_EQ(app::FrameLimit(options, c.window), c.frames) << testing::PrintToString(c.args) << c.window;
  }
}

TEST(Options, BadCountsAreRefused) {
  for (std::vector<std::string> args : {std::vector<std::string>{"--matches", "-1"}, {"--matches"}, {"--seed", "x"},
                                        {"--frames", "0"}}) {
    app::Options options;
    EXPECT_TRUE(app::ParseOptions(args, options).has_value()) << testing::PrintToString(args);
  }
}

}  // namespace
