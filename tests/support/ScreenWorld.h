#pragma once
// A page world on the shipped content: the game's templates, data and page asset, its translations in
// the localization, and the driver's "page:" and "state:" paths. The controller's set-up has run.
#include <memory>

#include "content/load/GameContent.h"
#include "tests/support/PageWorld.h"

namespace testsupport {

class ScreenWorld {
 public:
  ScreenWorld();

  PageWorld& Pages() { return pages_; }
  UiDriver& Driver() { return pages_.Driver(); }
  engine::Engine& Engine() { return pages_.Engine(); }
  pages::ViewController& Controller() { return pages_.Controller(); }
  const content::GameContent& Content() const { return *content_; }

  void Step(int frames = 1) { pages_.Step(frames); }
  void StepSeconds(double seconds) { pages_.StepSeconds(seconds); }

 private:
  PageWorld pages_;
  std::shared_ptr<const content::GameContent> content_;
};

}  // namespace testsupport
