// The frame-rate benchmark over game time.
#include "utility/benchmark/Benchmarker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/HeadlessEngine.h"

namespace utilitytest {
namespace {

using Benchmarks = testsupport::HeadlessEngineTest;

TEST_F(Benchmarks, TwoSecondsAtThirtyFramesASecondReportAboutThirty) {
  // The benchmark writes even its ordinary progress to the error log, so these lines are announced
  // as expected.
  ExpectError("BenchMark");
  ExpectError("平均FPS :");
  std::optional<float> average;
  utility::Benchmarker::Instance()->StarBenchmark(2, [&](float fps) { average = fps; });
  // The loop ends as soon as the average arrives. The cap of 70 frames, about 2.33 s, leaves room
  // past the 2 s sample without hanging if no report comes.
  for (int i = 0; i < 70 && !average; ++i) Step(1.0 / 30.0);
  ASSERT_TRUE(average.has_value());
  // 60 frames, or 61 when the float clock lands just short of 2 s.
  EXPECT_TRUE(*average == 30.0f || *average == 30.5f) << *average;
  std::vector<std::string> lines;
  for (const auto& e : Capture().Errors()) lines.push_back(e.text);
  // The average is frames over seconds, 60 / 2 = 30 or 61 / 2 = 30.5, and is logged without
  // trailing zeros.
  const std::string shown = *average == 30.0f ? "30" : "30.5";
  EXPECT_EQ(lines, (std::vector<std::string>{"BenchMark Start", "BenchMark Done", "平均FPS :" + shown}));
}

TEST_F(Benchmarks, ANonPositiveSampleTimeIsLoggedAndNeverCallsBack) {
  ExpectError("the sample time must be positive");
  bool called = false;
  utility::Benchmarker::Instance()->StarBenchmark(0, [&](float) { called = true; });
  utility::Benchmarker::Instance()->StarBenchmark(-3, [&](float) { called = true; });
  StepFrames(10);
  EXPECT_FALSE(called);
  EXPECT_EQ(ErrorCount("the sample time must be positive"), 2u);
  // Zero and negative times are refused before the start line is logged, so each call leaves just
  // its own error.
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "BenchMark Start"));
}

}  // namespace
}  // namespace utilitytest
