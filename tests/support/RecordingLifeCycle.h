#pragma once
// A listener that writes "element:hook(arg)" to the engine's tape for every life-cycle hook; `element`
// is its node's name.
#include <string>
#include <vector>

#include "pages/element/ViewElementLifeCycle.h"

namespace testsupport {

class RecordingLifeCycle : public engine::Cloneable<RecordingLifeCycle, pages::ViewElementLifeCycle> {
 public:
  // The current engine's tape.
  static std::vector<std::string>& Tape();
  // The entries of one element, in order.
  static std::vector<std::string> TapeOf(const std::string& element);

  void OnBeforeShow() override { Write("OnBeforeShow"); }
  void OnBeforeLeave() override { Write("OnBeforeLeave"); }
  void OnStartShow() override { Write("OnStartShow"); }
  void OnStartLeave() override { Write("OnStartLeave"); }
  void OnChangePage(bool show) override { Write(std::string("OnChangePage(") + (show ? "true" : "false") + ")"); }
  void OnChangedPage() override { Write("OnChangedPage"); }

 private:
  void Write(const std::string& hook);
};

// A listener whose every hook fails.
class ThrowingLifeCycle : public engine::Cloneable<ThrowingLifeCycle, pages::ViewElementLifeCycle> {
 public:
  void OnBeforeShow() override { Fail("OnBeforeShow"); }
  void OnBeforeLeave() override { Fail("OnBeforeLeave"); }
  void OnStartShow() override { Fail("OnStartShow"); }
  void OnStartLeave() override { Fail("OnStartLeave"); }
  void OnChangePage(bool) override { Fail("OnChangePage"); }
  void OnChangedPage() override { Fail("OnChangedPage"); }

 private:
  [[noreturn]] static void Fail(const std::string& hook);
};

}  // namespace testsupport
