#include "pages/controller/ViewController.h"

#include <set>

#include "pages/element/IViewElementInjectable.h"
#include "pages/element/ViewElement.h"
#include "pages/pool/ViewElementPool.h"
#include "pages/pool/ViewElementRuntimePool.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "utility/time/GlobalTimer.h"

namespace pages {
namespace {

struct ControllerStatics {
  engine::Ref<ViewController> instance;
  float maxClampTime = 1.0f;
};

const engine::EngineLocal<ControllerStatics> gStatics;

std::string InjectedTypeName(const engine::Component& component) {
  if (const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(std::type_index(typeid(component)))) {
    return info->fullName;
  }
  return engine::TypeName(component);
}

}  // namespace

ViewController* ViewController::Instance() { return gStatics.Get().instance.Get(); }

ViewElementRuntimePool* ViewController::runtimePool() { return ViewElement::shared().runtimePool.Get(); }

float& ViewController::maxClampTime() { return gStatics.Get().maxClampTime; }

ViewElementPool* ViewController::viewElementPool() const { return viewElementPool_.Get(); }
engine::Transform* ViewController::transformCache() const { return transformCache_.Get(); }
engine::Transform* ViewController::rootCanvasTransform() const { return rootCanvasTransform_.Get(); }

void ViewController::OnCreate() {
  transformCache_ = &GetTransform();
  ViewControllerBase::OnCreate();
  gStatics.Get().instance = this;
  if (!pageSystemSaveData) {
    PageSystemLog::LogError("The ViewController on " + GetNode().Name() + " has no page asset.", this);
    return;
  }
  runtimeSaveData_ = pageSystemSaveData->CloneAs<PageSystemSaveData>();
  const PageSystemBaseSetting& setting = runtimeSaveData_->globalSetting;
  if (GetNode().Name() != setting.ViewControllerObjectPath) {
    PageSystemLog::LogWarning("The node carrying the ViewController (" + GetNode().Name() +
                                  ") does not match the ViewControllerObjectPath in the base setting (" +
                                  setting.ViewControllerObjectPath + ").",
                              this);
  }
  if (engine::Template* root = setting.UIRoot.Get()) {
    engine::Node* canvas = engine::Instantiate(*root, &GetTransform());
    canvas->SetName(root->Root().Name());
    canvas->GetTransform().SetLocalPosition(root->Root().GetTransform().LocalPosition());
    rootCanvasTransform_ = &canvas->GetTransform();
  } else {
    PageSystemLog::LogError("The page asset has no UIRoot template.", this);
  }
  engine::Node* poolRoot = engine::Node::CreateUI("ViewElementPool", &GetTransform());
  viewElementPool_ = poolRoot->AddComponent<ViewElementPool>();
  auto* pool = GetNode().AddComponent<ViewElementRuntimePool>();
  pool->Init(viewElementPool_.Get());
  ViewElement::Shared& shared = ViewElement::shared();
  shared.runtimePool = pool;
  shared.viewElementPool = viewElementPool_;
  InjectionDictionary.clear();
  maxClampTime() = setting.MaxWaitingTime();
  minimumTimeInterval() = setting.minimumTimeInterval;
  breakPointsStatus.clear();
  std::map<std::string, bool> breakPoints;
  for (const std::string& name : setting.userBreakPoints) {
    if (!breakPoints.emplace(name, false).second) {
      PageSystemLog::LogError("Error occur while proccess breakpoint An item with the same key has already been added. Key: " + name,
                              this);
      breakPoints.clear();
      break;
    }
  }
  breakPointsStatus = std::move(breakPoints);
  // The game clock steps from the first frame, so element delays never wait on a clock that is not running.
  utility::GlobalTimer::Instance();
}

void ViewController::BuildTables() {
  viewPages.clear();
  viewStates.clear();
  viewPageOrder_.clear();
  viewStateOrder_.clear();
  viewStatesNames().clear();
  PageSystemSaveData& data = *runtimeSaveData_;
  std::unordered_map<std::string, ViewState*> states;
  std::vector<ViewState*> stateOrder;
  for (ViewStateSaveData& s : data.viewStates) {
    if (!states.emplace(s.viewState.name, &s.viewState).second) {
      throw engine::Error("Two view states are named \"" + s.viewState.name + "\"");
    }
    stateOrder.push_back(&s.viewState);
  }
  std::unordered_map<std::string, ViewPage*> pages;
  std::vector<ViewPage*> pageOrder;
  for (ViewPageSaveData& p : data.viewPages) {
    if (!pages.emplace(p.viewPage.name, &p.viewPage).second) {
      throw engine::Error("Two view pages are named \"" + p.viewPage.name + "\"");
    }
    pageOrder.push_back(&p.viewPage);
  }
  viewStates = std::move(states);
  viewPages = std::move(pages);
  viewStateOrder_ = std::move(stateOrder);
  viewPageOrder_ = std::move(pageOrder);
  for (ViewState* s : viewStateOrder_) viewStatesNames().push_back(s->name);
}

void ViewController::PrewarmAndRegister(ViewPageItem& item) {
  ViewElement* template_ = item.viewElement();
  if (template_ == nullptr) {
    PageSystemLog::LogError("I'm null!!!", this);
    return;
  }
  if (!template_->IsUnique) return;
  ViewElement* instance = runtimePool()->PrewarmUniqueViewElement(template_);
  if (instance == nullptr) return;
  for (const auto& component : instance->GetNode().Components()) {
    if (dynamic_cast<IViewElementInjectable*>(component.get()) == nullptr) continue;
    const engine::Component& exact = *component;
    const std::type_index type(typeid(exact));
    if (InjectionDictionary.count(type)) {
      PageSystemLog::LogWarning("Type " + InjectedTypeName(*component) + " has been injected", this);
      continue;
    }
    InjectionDictionary.emplace(type, engine::Ref<engine::Component>(component.get()));
  }
}

void ViewController::OnStart() {
  if (!runtimeSaveData_ || runtimePool() == nullptr) return;
  try {
    BuildTables();
  } catch (const engine::Error& e) {
    PageSystemLog::LogError(std::string("The page tables cannot be built: ") + e.what(), this);
    return;
  }
  for (ViewState* state : viewStateOrder_) {
    for (ViewPageItem& item : state->viewPageItems) PrewarmAndRegister(item);
  }
  for (ViewPage* page : viewPageOrder_) {
    for (ViewPageItem& item : page->viewPageItems) PrewarmAndRegister(item);
  }
}

void ViewController::OnAfterFrame() { microRoutine().Update(); }

ViewElement* ViewController::FindItem(const View& view, const std::string& itemName) {
  const ViewPageItem* found = nullptr;
  for (const ViewPageItem& item : view.viewPageItems) {
    if (item.displayName() != itemName) continue;
    if (found != nullptr) throw engine::Error("Two or more items named \"" + itemName + "\" in view \"" + view.name + "\"");
    found = &item;
  }
  if (found == nullptr) throw engine::Error("No item named \"" + itemName + "\" in view \"" + view.name + "\"");
  return found->runtimeViewElement.Get();
}

ViewElement* ViewController::GetViewPageElementByName(const ViewPage& viewPage, const std::string& name) {
  return FindItem(viewPage, name);
}

ViewElement* ViewController::GetViewPageElementByName(const std::string& viewPageName, const std::string& name) {
  auto it = viewPages.find(viewPageName);
  return it == viewPages.end() ? nullptr : FindItem(*it->second, name);
}

ViewElement* ViewController::GetViewStateElementByName(const ViewState& viewState, const std::string& name) {
  return FindItem(viewState, name);
}

ViewElement* ViewController::GetViewStateElementByName(const std::string& viewStateName, const std::string& name) {
  auto it = viewStates.find(viewStateName);
  return it == viewStates.end() ? nullptr : FindItem(*it->second, name);
}

ViewElement* ViewController::GetCurrentViewPageElementByName(const std::string& name) {
  return FindItem(*currentViewPage, name);
}

ViewElement* ViewController::GetCurrentViewStateElementByName(const std::string& name) {
  return FindItem(*currentViewState, name);
}

ui::Canvas* ViewController::GetCanvas() {
  engine::Transform* root = rootCanvasTransform_.Get();
  return root == nullptr ? nullptr : root->GetComponent<ui::Canvas>();
}

const std::vector<ViewElement*>& ViewController::currentLiveElements() {
  currentLiveElements_.clear();
  for (const auto& e : currentLiveElementsInViewPage) currentLiveElements_.push_back(e.Get());
  for (const auto& e : currentLiveElementsInViewState) currentLiveElements_.push_back(e.Get());
  return currentLiveElements_;
}

}  // namespace pages
