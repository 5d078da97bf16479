#pragma once
// Fixture of the game systems' tests: a GameSystemsWorld started before each test (edit the content or
// the seams first through SetUpWorld), a log capture, and a check that no unexpected error was logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/LogCapture.h"
#include "tests/support/GameSystemsWorld.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {

class GameSystemsTest : public ::testing::Test {
 protected:
  GameSystemsTest() = default;
  ~GameSystemsTest() override = default;

  // Starts the world unless the test starts it itself.
  void SetUp() override {
    if (startInSetUp) world.Start();
  }
  void TearDown() override;

  void ExpectError(std::string text) { expectedErrors_.push_back(std::move(text)); }
  bool Logged(engine::LogLevel level, const std::string& text) const { return capture_.Contains(level, text); }
  std::size_t LoggedCount(engine::LogLevel level, const std::string& text) const;
  engine::LogCapture& Capture() { return capture_; }
  SeamCallLog& Calls() { return SeamCallLog::Instance(); }

  bool startInSetUp = true;

 private:
  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};

 protected:
  GameSystemsWorld world;

 private:
  std::vector<std::string> expectedErrors_;
};

}  // namespace testsupport
