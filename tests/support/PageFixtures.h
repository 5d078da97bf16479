#pragma once
// The page framework's fixture templates ("fixture/…", built in code on the current engine), their
// test components, and reading a page asset text through the real reader and checks.
#include <string>
#include <vector>

#include "pages/asset/PageSystemSaveData.h"
#include "pages/element/IViewElementCustomTransition.h"
#include "pages/element/IViewElementInjectable.h"
#include "platform/ui/core/UiBehaviour.h"

namespace testsupport {

// Injectable components: A and B on the unique panel, C on its child, D on the unique state panel; A
// derives from the base, which is never registered itself.
class FixtureInjectableBase : public engine::Cloneable<FixtureInjectableBase, ui::UiBehaviour>, public pages::IViewElementInjectable {};
class PanelInjectableA : public engine::Cloneable<PanelInjectableA, FixtureInjectableBase> {};
class PanelInjectableB : public engine::Cloneable<PanelInjectableB, ui::UiBehaviour>, public pages::IViewElementInjectable {};
class PanelInjectableC : public engine::Cloneable<PanelInjectableC, ui::UiBehaviour>, public pages::IViewElementInjectable {};
class PanelInjectableD : public engine::Cloneable<PanelInjectableD, ui::UiBehaviour>, public pages::IViewElementInjectable {};

// The Custom transition's handler: counts shows and keeps the last leave's LeaveDone for the test to call.
class ScriptedTransition : public engine::Cloneable<ScriptedTransition, ui::UiBehaviour>, public pages::IViewElementCustomTransition {
 public:
  int shows = 0;
  int leaves = 0;
  pages::LeaveDone lastDone;

  void OnShowTransition(pages::ViewElement&) override { ++shows; }
  void OnLeaveTransition(pages::ViewElement&, pages::LeaveDone done) override {
    ++leaves;
    lastDone = done;
  }
};

class PageFixtures {
 public:
  // Every fixture template and the game's root canvas, once per engine.
  static void Define();
  static std::string FixtureAssetText();

  struct Loaded {
    pages::PageSystemSaveData* asset = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
  };
  // Reads and checks a page asset text as pages.json, through the real reader and checks.
  static Loaded Load(const std::string& text);
};

}  // namespace testsupport
