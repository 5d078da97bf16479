#pragma once
// A headless engine with the modules, the fixture templates, a "ViewController" node carrying the
// controller on a given page asset, and a UI driver on a 750 x 1334 screen (one canvas unit per pixel).
#include <memory>
#include <string>

#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiDriver.h"

namespace engine {
class Transform;
}

namespace pages {
class PageSystemSaveData;
class ViewController;
class ViewElement;
}  // namespace pages

namespace testsupport {

class PageWorld {
 public:
  PageWorld();
  ~PageWorld();

  // The controller on the asset; its creation runs in the call and its set-up at the next frame.
  pages::ViewController& Start(pages::PageSystemSaveData* asset, const std::string& nodeName = "ViewController");
  // The fixture asset, read and checked.
  pages::ViewController& StartWithFixture();

  engine::Engine& Engine() { return headless_.Engine(); }
  UiDriver& Driver() { return *driver_; }
  pages::ViewController& Controller() { return *controller_; }
  // The ViewElement on a template's root.
  static pages::ViewElement* TemplateElement(const std::string& templateName);
  // A rectangle under the root canvas to place elements in.
  engine::Transform& Holder(const std::string& name = "Holder");

  void Step(int frames = 1) { driver_->Step(frames); }
  void StepSeconds(double seconds) { driver_->StepSeconds(seconds); }

 private:
  HeadlessEngine headless_;
  std::unique_ptr<UiDriver> driver_;
  pages::ViewController* controller_ = nullptr;
};

}  // namespace testsupport
