#pragma once
// The page tests' fixture: a headless engine, the code-built page asset, the UI driver and the page
// driver over the started controller.
#include <memory>

#include "pages/controller/ViewController.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/loop/Time.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PageChangeWorld.h"
#include "tests/support/PageDriver.h"
#include "tests/support/PageEventTape.h"
#include "tests/support/UiDriver.h"

namespace pagestest {

class PageTest : public testsupport::HeadlessEngineTest {
 protected:
  ~PageTest() override {
    testsupport::TapeListener::tape() = nullptr;
    engine::Time::SetTimeScale(1.0);
  }

  pages::ViewController& Start() {
    pages::ViewController& c = world.Start();
    Step();
    driver = std::make_unique<testsupport::PageDriver>(Headless(), c);
    tape = std::make_unique<testsupport::PageEventTape>(c);
    testsupport::TapeListener::tape() = tape.get();
    return c;
  }
  pages::ViewController& C() { return world.Controller(); }
  // The instance an item of a page (or state) holds.
  pages::ViewElement* ElementOf(const std::string& view, std::size_t index) {
    pages::View* v = nullptr;
    if (auto it = C().viewPages.find(view); it != C().viewPages.end()) v = it->second;
    if (auto it = C().viewStates.find(view); v == nullptr && it != C().viewStates.end()) v = it->second;
    return v == nullptr ? nullptr : v->viewPageItems.at(index).runtimeViewElement.Get();
  }
  bool Shown(pages::ViewElement* e) { return e != nullptr && e->IsShowed() && e->GetNode().ActiveInHierarchy(); }
  ::testing::AssertionResult Change(const std::string& page) {
    C().ChangePage(page);
    return driver->WaitPage(page);
  }

  testsupport::PageChangeWorld world;
  std::unique_ptr<testsupport::PageDriver> driver;
  std::unique_ptr<testsupport::PageEventTape> tape;
};

}  // namespace pagestest
