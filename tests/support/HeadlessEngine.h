#pragma once
// A headless engine for tests: fixed frame times, a log capture, and a check that no unexpected error
// was logged.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/LogCapture.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"

namespace testsupport {

class HeadlessEngine {
 public:
  explicit HeadlessEngine(std::string name = "test", std::uint64_t seed = 1, bool withModules = true);
  ~HeadlessEngine();

  engine::Engine& Engine() { return engine_; }
  engine::HeadlessPlatform& Platform() { return platform_; }
  long long Frame() const { return engine_.frameCount; }

  void Step(double dt = 1.0 / 60.0) { engine_.Step(dt); }
  void StepFrames(int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine_.Step(dt);
  }

 private:
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  engine::EngineScope scope_;
};

// Fixture: one headless engine, current for the whole test. Errors logged during the test fail it unless
// the test expected them with ExpectError.
class HeadlessEngineTest : public ::testing::Test {
 protected:
  HeadlessEngineTest();
  ~HeadlessEngineTest() override;
  void TearDown() override;

  engine::Engine& E() { return engine_.Engine(); }
  HeadlessEngine& Headless() { return engine_; }
  void Step(double dt = 1.0 / 60.0) { engine_.Step(dt); }
  void StepFrames(int frames, double dt = 1.0 / 60.0) { engine_.StepFrames(frames, dt); }
  long long Frame() const { return engine_.Frame(); }

  // Errors containing `text` are expected: they do not fail the test.
  void ExpectError(std::string text) { expectedErrors_.push_back(std::move(text)); }
  bool Logged(engine::LogLevel level, const std::string& text) const { return capture_.Contains(level, text); }
  std::size_t ErrorCount(const std::string& text) const;
  engine::LogCapture& Capture() { return capture_; }

 private:
  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  HeadlessEngine engine_;
  std::vector<std::string> expectedErrors_;
};

}  // namespace testsupport
