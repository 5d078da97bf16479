#pragma once
// A page asset built in code for the page change, overlay, changer and binding tests: the templates
// "pc/…", the tagged handlers they bind to, and the controller started on the asset.
#include <functional>
#include <string>
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "pages/asset/PageSystemSaveData.h"
#include "pages/controller/ViewController.h"
#include "pages/element/IViewElementLifeCycle.h"
#include "tests/support/PageEventTape.h"
#include "platform/engine/scene/Behaviour.h"

namespace ui {
class Button;
}

namespace testsupport {

// Tagged, auto-creatable page handlers; each call is recorded as "Handler:button" in `Calls()`.
class FixtureHandlers : public engine::Cloneable<FixtureHandlers, engine::Behaviour> {
 public:
  static std::vector<std::string>& Calls();
  static int instancesMade;

  FixtureHandlers() { ++instancesMade; }
  FixtureHandlers(const FixtureHandlers& other) : Cloneable(other) { ++instancesMade; }

  void OnLeft(ui::Button* button);
  void OnRight(ui::Button* button);
  void OnThrow(ui::Button* button);
  void Untagged(ui::Button* button);
  // Calls NextHook() with the button.
  void OnNext(ui::Button* button);
  static std::function<void(ui::Button*)>& NextHook();
};

// On every "pc/…" element: while `tape` is set, writes "show:<label>", "leave:<label>" and
// "changed:<label>" (the label is the child "Title"'s text, else the node's name).
class TapeListener : public engine::Cloneable<TapeListener, engine::Behaviour>, public pages::IViewElementLifeCycle {
 public:
  static PageEventTape*& tape();
  void OnBeforeShow() override {}
  void OnBeforeLeave() override {}
  void OnStartShow() override {}
  void OnStartLeave() override {}
  void OnChangePage(bool show) override;
  void OnChangedPage() override;

 private:
  std::string Label() const;
};

// Tagged but not auto-creatable: bound only while an instance is live.
class SceneHandlers : public engine::Cloneable<SceneHandlers, engine::Behaviour> {
 public:
  void OnScene(ui::Button* button);
};

// A game system with a tagged handler: page data binds to the application's registered clone.
class FixtureSystem : public engine::Cloneable<FixtureSystem, framework::AssetLifeCycle> {
 public:
  static const FixtureSystem*& lastCalled();
  void Init() override {}
  void OnSystem(ui::Button* button);
};

class PageChangeWorld {
 public:
  // Registers the types and defines the templates on the current engine.
  PageChangeWorld();
  // The game's types and the fixture handlers, once per process.
  static void RegisterTypes();

  pages::PageSystemSaveData& Asset() { return *asset_; }
  pages::ViewPage& Page(const std::string& name, const std::string& state = {},
                        pages::ViewPageType type = pages::ViewPageType::FullPage);
  pages::ViewPage& Overlay(const std::string& name, const std::string& state = {}) {
    return Page(name, state, pages::ViewPageType::Overlay);
  }
  pages::ViewState& State(const std::string& name);
  // An item of the template, named `name` (else the template's name).
  static pages::ViewPageItem& Item(pages::View& view, const std::string& templateName, const std::string& name = {},
                                   int sortingOrder = 0);
  static void Override(pages::ViewPageItem& item, const std::string& path, const std::string& type, const std::string& member,
                       pages::PropertyOverrideType valueType, const std::string& text);
  static void Bind(pages::ViewPageItem& item, const std::string& path, const std::string& script, const std::string& method);

  // The controller on the asset, after one frame.
  pages::ViewController& Start();
  pages::ViewController& Controller() { return *controller_; }

 private:
  pages::PageSystemSaveData* asset_ = nullptr;
  pages::ViewController* controller_ = nullptr;
};

}  // namespace testsupport
