#pragma once
// Base of the page framework's tests: a page world, and counts of logged lines. Errors that a test did
// not expect fail it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/LogEntry.h"
#include "tests/support/PageWorld.h"

namespace pagetest {

class PageTest : public ::testing::Test {
 protected:
  // Lines at `level` containing `text`.
  std::size_t Count(engine::LogLevel level, const std::string& text) const {
    std::size_t n = 0;
    for (const engine::LogEntry& e : world.Driver().Logs()) {
      if (e.level == level && e.text.find(text) != std::string::npos) ++n;
    }
    return n;
  }
  std::size_t Errors(const std::string& text) const { return Count(engine::LogLevel::Error, text); }
  std::size_t Warnings(const std::string& text) const { return Count(engine::LogLevel::Warning, text); }
  void ExpectError(std::string text) { expected_.push_back(std::move(text)); }

  void TearDown() override {
    for (const engine::LogEntry& e : world.Driver().Logs()) {
      if (e.level != engine::LogLevel::Error) continue;
      bool expected = false;
      for (const std::string& t : expected_) expected = expected || e.text.find(t) != std::string::npos;
      if (!expected) ADD_FAILURE() << "unexpected error: " << e.text;
    }
  }

  mutable testsupport::PageWorld world;

 private:
  std::vector<std::string> expected_;
};

}  // namespace pagetest
