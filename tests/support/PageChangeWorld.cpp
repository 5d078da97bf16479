#include "tests/support/PageChangeWorld.h"

#include <mutex>

#include "content/RegisterTypes.h"
#include "content/ui/UIRootTemplate.h"
#include "pages/element/ViewElement.h"
#include "pages/override/PageHandlerTypes.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Label.h"
#include "tests/support/UiBuild.h"

namespace testsupport {
namespace {

using pages::ViewElement;
using Transition = ViewElement::TransitionType;

std::string NameOf(const ui::Button* button) { return button != nullptr ? button->GetNode().Name() : std::string("none"); }

ViewElement* Element(engine::Node& root, Transition transition, bool unique = false) {
  root.AddComponent<TapeListener>();
  auto* element = root.AddComponent<ViewElement>();
  element->transition = transition;
  element->IsUnique = unique;
  return element;
}

void Define(const std::string& name, const engine::Template::Builder& builder) { engine::Template::Define(name, builder, true); }

void RegisterOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    content::RegisterTypes();
    engine::TypeRegistry& r = engine::TypeRegistry::Global();
    r.Add<FixtureHandlers>("tests.FixtureHandlers")
        .AddToNode([](engine::Object& node) -> engine::Object* {
          return dynamic_cast<engine::Node&>(node).AddComponent<FixtureHandlers>();
        })
        .Handler("OnLeft", &FixtureHandlers::OnLeft)
        .Tag(pages::kPageSystemEventTag)
        .Handler("OnRight", &FixtureHandlers::OnRight)
        .Tag(pages::kPageSystemEventTag)
        .Handler("OnThrow", &FixtureHandlers::OnThrow)
        .Tag(pages::kPageSystemEventTag)
        .Handler("OnNext", &FixtureHandlers::OnNext)
        .Tag(pages::kPageSystemEventTag)
        .Handler("Untagged", &FixtureHandlers::Untagged);
    pages::PageHandlerTypes::AllowAutoCreate<FixtureHandlers>();
    r.Add<FixtureSystem>("tests.FixtureSystem").Handler("OnSystem", &FixtureSystem::OnSystem).Tag(pages::kPageSystemEventTag);
    r.Add<SceneHandlers>("tests.SceneHandlers").Handler("OnScene", &SceneHandlers::OnScene).Tag(pages::kPageSystemEventTag);
  });
}

void DefineTemplates() {
  content::UIRootTemplate::Define();
  if (engine::Template::Find("pc/Row") != nullptr) return;
  Define("pc/Row", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch);
    UiBuild::Label("Title", &root, UiPlace::Centre(300.0f, 40.0f, 0.0f, 40.0f), "template");
    UiBuild::Image("Icon", &root, UiPlace::Centre(40.0f, 40.0f, -120.0f));
    UiBuild::Button("Button", &root, UiPlace::Centre(100.0f, 50.0f));
    engine::Node::CreateUI("Badge", &root.GetTransform());
  });
  Define("pc/Unique", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch, true);
    UiBuild::Button("Button", &root, UiPlace::Centre(100.0f, 50.0f));
  });
  Define("pc/StatePanel", [](engine::Node& root) { Element(root, Transition::ActiveSwitch, true); });
  Define("pc/Fade", [](engine::Node& root) {
    ViewElement* e = Element(root, Transition::CanvasGroupAlpha);
    e->canvasInTime = 0.3f;
    e->canvasOutTime = 0.3f;
    root.AddComponent<ui::CanvasGroup>();
    UiBuild::Image("Dim", &root, UiPlace::Stretch());
  });
  Define("pc/Pair", [](engine::Node& root) {
    Element(root, Transition::ActiveSwitch);
    UiBuild::Button("Left", &root, UiPlace::Centre(100.0f, 50.0f, -150.0f));
    UiBuild::Button("Right", &root, UiPlace::Centre(100.0f, 50.0f, 150.0f));
  });
}

}  // namespace

int FixtureHandlers::instancesMade = 0;

std::vector<std::string>& FixtureHandlers::Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void FixtureHandlers::OnLeft(ui::Button* button) { Calls().push_back("OnLeft:" + NameOf(button)); }
void FixtureHandlers::OnRight(ui::Button* button) { Calls().push_back("OnRight:" + NameOf(button)); }
void FixtureHandlers::OnThrow(ui::Button* button) {
  Calls().push_back("OnThrow:" + NameOf(button));
  throw engine::Error("handler failed");
}
void FixtureHandlers::Untagged(ui::Button* button) { Calls().push_back("Untagged:" + NameOf(button)); }
void FixtureHandlers::OnNext(ui::Button* button) {
  if (NextHook()) NextHook()(button);
}
std::function<void(ui::Button*)>& FixtureHandlers::NextHook() {
  static std::function<void(ui::Button*)> hook;
  return hook;
}

PageEventTape*& TapeListener::tape() {
  static PageEventTape* current = nullptr;
  return current;
}

std::string TapeListener::Label() const {
  if (engine::Transform* title = GetTransform().Find("Title")) {
    if (auto* label = title->GetComponent<ui::Label>()) return label->Text();
  }
  return GetNode().Name();
}

void TapeListener::OnChangePage(bool show) {
  if (tape() != nullptr) tape()->Add((show ? "show:" : "leave:") + Label());
}

void TapeListener::OnChangedPage() {
  if (tape() != nullptr) tape()->Add("changed:" + Label());
}

const FixtureSystem*& FixtureSystem::lastCalled() {
  static const FixtureSystem* last = nullptr;
  return last;
}

void FixtureSystem::OnSystem(ui::Button* button) {
  lastCalled() = this;
  FixtureHandlers::Calls().push_back("OnSystem:" + NameOf(button));
}

void SceneHandlers::OnScene(ui::Button* button) { FixtureHandlers::Calls().push_back("OnScene:" + NameOf(button)); }

void PageChangeWorld::RegisterTypes() { RegisterOnce(); }

PageChangeWorld::PageChangeWorld() {
  RegisterOnce();
  DefineTemplates();
  FixtureHandlers::Calls().clear();
  FixtureHandlers::instancesMade = 0;
  FixtureHandlers::NextHook() = nullptr;
  TapeListener::tape() = nullptr;
  asset_ = engine::DataAsset::Create<pages::PageSystemSaveData>();
  asset_->globalSetting.ViewControllerObjectPath = "ViewController";
  asset_->globalSetting.UIRoot = engine::Template::Find(content::UIRootTemplate::kName);
  // References to pages and states stay valid while a test adds more.
  asset_->viewPages.reserve(32);
  asset_->viewStates.reserve(16);
}

pages::ViewPage& PageChangeWorld::Page(const std::string& name, const std::string& state, pages::ViewPageType type) {
  pages::ViewPageSaveData& data = asset_->viewPages.emplace_back();
  data.viewPage.name = name;
  data.viewPage.viewState = state;
  data.viewPage.viewPageType = type;
  return data.viewPage;
}

pages::ViewState& PageChangeWorld::State(const std::string& name) {
  pages::ViewStateSaveData& data = asset_->viewStates.emplace_back();
  data.viewState.name = name;
  return data.viewState;
}

pages::ViewPageItem& PageChangeWorld::Item(pages::View& view, const std::string& templateName, const std::string& name,
                                           int sortingOrder) {
  pages::ViewPageItem& item = view.viewPageItems.emplace_back();
  item.viewElementObject = engine::Template::Find(templateName);
  item.name = name;
  item.Id = view.name + "/" + (name.empty() ? templateName : name) + "/" + std::to_string(view.viewPageItems.size());
  item.sortingOrder = sortingOrder;
  item.defaultTransformDatas.rectTransformData.sizeDelta = {400.0f, 200.0f};
  return item;
}

void PageChangeWorld::Override(pages::ViewPageItem& item, const std::string& path, const std::string& type,
                               const std::string& member, pages::PropertyOverrideType valueType, const std::string& text) {
  pages::ViewElementPropertyOverrideData& data = item.overrideDatas.emplace_back();
  data.targetTransformPath = path;
  data.targetComponentType = type;
  data.targetPropertyName = member;
  data.Value.s_Type = valueType;
  data.Value.StringValue = text;
}

void PageChangeWorld::Bind(pages::ViewPageItem& item, const std::string& path, const std::string& script,
                           const std::string& method) {
  pages::ViewElementEventData& data = item.eventDatas.emplace_back();
  data.targetTransformPath = path;
  data.targetComponentType = "UI.Button";
  data.targetPropertyName = "m_OnClick";
  data.scriptName = script;
  data.methodName = method;
}

pages::ViewController& PageChangeWorld::Start() {
  engine::Node* node = engine::Node::Create("ViewController");
  node->SetActive(false);
  controller_ = node->AddComponent<pages::ViewController>();
  controller_->pageSystemSaveData = asset_;
  node->SetActive(true);
  return *controller_;
}

}  // namespace testsupport
