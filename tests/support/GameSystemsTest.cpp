/*
 * Searches the captured log by level and text, and at teardown fails the test for each error that
 * no expected text matches.
 */
#include "tests/support/GameSystemsTest.h"

namespace testsupport {

std::size_t GameSystemsTest::LoggedCount(engine::LogLevel level, const std::string& text) const {
  std::size_t n = 0;
  for (const auto& e : capture_.Entries()) {
    if (e.level == level && e.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

void GameSystemsTest::TearDown() {
  // Stopping first lets the check below include errors logged during shutdown.
  world.Stop();
  for (const auto& e : capture_.Errors()) {
    bool expected = false;
    for (const auto& text : expectedErrors_) {
      if (e.text.find(text) != std::string::npos) expected = true;
    }
    if (!expected) ADD_FAILURE() << "Unexpected error logged: " << e.text;
  }
}

}  // namespace testsupport
