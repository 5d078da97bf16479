#include "tests/support/PageDriver.h"

#include "pages/controller/ViewController.h"
#include "tests/support/HeadlessEngine.h"

namespace testsupport {

::testing::AssertionResult PageDriver::WaitFor(const std::function<bool()>& done, const std::string& what, int maxFrames) {
  for (int i = 0; i <= maxFrames; ++i) {
    if (done()) return ::testing::AssertionSuccess();
    engine_.Step();
  }
  return ::testing::AssertionFailure() << "not reached within " << maxFrames << " frames: " << what;
}

::testing::AssertionResult PageDriver::WaitPage(const std::string& name, int maxFrames) {
  return WaitFor(
      [&] { return controller_.currentViewPage != nullptr && controller_.currentViewPage->name == name && !controller_.IsPageTransition(); },
      "page " + name, maxFrames);
}

::testing::AssertionResult PageDriver::WaitNoTransition(int maxFrames) {
  return WaitFor([&] { return !controller_.IsPageTransition(); }, "no page transition", maxFrames);
}

::testing::AssertionResult PageDriver::WaitOverlay(const std::string& name, bool live, int maxFrames) {
  return WaitFor(
      [&] {
        auto it = controller_.viewPages.find(name);
        if (it == controller_.viewPages.end()) return false;
        pages::OverlayPageStatus* status = controller_.FindOverlayPageStatus(pages::ViewController::GetOverlayStateKey(*it->second));
        if (!live) return status == nullptr;
        return status != nullptr && status->viewPage == it->second && !status->IsTransition();
      },
      "overlay " + name + (live ? " live" : " gone"), maxFrames);
}

}  // namespace testsupport
