#pragma once
// Frame loops over the page controller on fixed 1/60 s frames, each with a bound and a message.
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace pages {
class ViewController;
}
namespace testsupport {

class HeadlessEngine;

class PageDriver {
 public:
  static constexpr int kMaxFrames = 600;

  PageDriver(HeadlessEngine& engine, pages::ViewController& controller) : engine_(engine), controller_(controller) {}

  ::testing::AssertionResult WaitFor(const std::function<bool()>& done, const std::string& what, int maxFrames = kMaxFrames);
  // The page is current and no change runs.
  ::testing::AssertionResult WaitPage(const std::string& name, int maxFrames = kMaxFrames);
  ::testing::AssertionResult WaitNoTransition(int maxFrames = kMaxFrames);
  // The overlay is live and not in transition (or, for `live` false, not in the table).
  ::testing::AssertionResult WaitOverlay(const std::string& name, bool live = true, int maxFrames = kMaxFrames);

 private:
  HeadlessEngine& engine_;
  pages::ViewController& controller_;
};

}  // namespace testsupport
