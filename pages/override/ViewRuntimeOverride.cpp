#include "pages/override/ViewRuntimeOverride.h"

#include <algorithm>

#include "framework/ApplicationController.h"
#include "pages/controller/PageSystemLog.h"
#include "pages/controller/PageSystemUtilitys.h"
#include "pages/controller/ViewControllerBase.h"
#include "pages/override/PageHandlerTypes.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/EventAccess.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/controls/Selectable.h"

namespace pages {
namespace {

struct OverrideStatics {
  std::unordered_map<std::string, ViewRuntimeOverride::EventDelegate> cachedDelegate;
  engine::Ref<engine::Node> generatedNode;
};

const engine::EngineLocal<OverrideStatics> gStatics;

// Where nothing is lost: float to double, int to int64.
engine::Value Widen(const engine::Value& value, engine::ValueKind wanted) {
  if (wanted == engine::ValueKind::Double && value.Is<float>()) return engine::Value(static_cast<double>(value.AsFloat()));
  if (wanted == engine::ValueKind::Int64 && value.Is<int>()) return engine::Value(static_cast<std::int64_t>(value.AsInt()));
  return value;
}

}  // namespace

std::unordered_map<std::string, ViewRuntimeOverride::EventDelegate>& ViewRuntimeOverride::cachedDelegate() {
  return gStatics.Get().cachedDelegate;
}

engine::Transform* ViewRuntimeOverride::GetTransform(const std::string& path) {
  if (path.empty()) return &Cloneable::GetTransform();
  return Cloneable::GetTransform().Find(path);
}

std::pair<std::string, engine::Object*> ViewRuntimeOverride::GetCachedComponent(engine::Transform& target, const std::string& path,
                                                                                const std::string& typeName) {
  std::string key = path + "#" + typeName;
  auto it = cachedComponent.find(key);
  // A cached component that died since is looked up again.
  if (it != cachedComponent.end() && (!it->second.found || it->second.object)) return {key, it->second.object.Get()};
  engine::Object* found = nullptr;
  if (typeName == PageSystemUtilitys::kNodeTypeName) {
    found = &target.GetNode();
  } else {
    try {
      found = PageSystemUtilitys::GetComponent(target.GetNode(), typeName);
    } catch (const engine::Error& e) {
      PageSystemLog::LogError(e.what(), this);
    }
  }
  if (found == nullptr) {
    PageSystemLog::LogError("Target Component cannot be found [" + typeName + "] on Node [" + GetNode().Name() + " / " + path + "]",
                            this);
  }
  cachedComponent[key] = {engine::Ref<engine::Object>(found), found != nullptr};
  return {key, found};
}

const engine::PropertyInfo* ViewRuntimeOverride::FindMember(const engine::Object& object, const std::string& name) {
  const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
  if (const engine::PropertyInfo* property = registry.FindProperty(object, name)) return property;
  const engine::TypeInfo* type = registry.Find(object);
  if (type == nullptr || !type->isEngineType) return nullptr;
  return registry.FindProperty(object, PageSystemUtilitys::ParseEngineProperty(name));
}

engine::Transform* ViewRuntimeOverride::TargetOf(const PageSystemComponentData& data) {
  engine::Transform* target = GetTransform(data.targetTransformPath);
  if (target == nullptr) {
    PageSystemLog::LogError("Target Node cannot be found [" + GetNode().Name() + " / " + data.targetTransformPath + "]", this);
  }
  return target;
}

std::optional<engine::Value> ViewRuntimeOverride::GetPropertyValue(engine::Object& object, const std::string& name) {
  if (auto* node = dynamic_cast<engine::Node*>(&object)) {
    if (name == "m_IsActive") return engine::Value(node->ActiveSelf());
    return std::nullopt;
  }
  const engine::PropertyInfo* property = FindMember(object, name);
  if (property == nullptr || !property->get) return std::nullopt;
  return property->get(object);
}

bool ViewRuntimeOverride::SetPropertyValue(engine::Object& object, const std::string& name, const engine::Value& value) {
  if (auto* node = dynamic_cast<engine::Node*>(&object)) {
    if (name != "m_IsActive" || !value.Is<bool>()) return false;
    node->SetActive(value.AsBool());
    return true;
  }
  const engine::PropertyInfo* property = FindMember(object, name);
  if (property == nullptr || !property->set) return false;
  return property->set(object, Widen(value, property->kind));
}

void ViewRuntimeOverride::ApplyOverride(const std::vector<ViewElementPropertyOverrideData>& overrideDatas) {
  for (const ViewElementPropertyOverrideData& data : overrideDatas) {
    engine::Transform* target = TargetOf(data);
    if (target == nullptr) continue;
    auto [componentKey, component] = GetCachedComponent(*target, data.targetTransformPath, data.targetComponentType);
    if (component == nullptr) continue;
    const std::string overrideKey = componentKey + "#" + data.targetPropertyName;
    if (templateDefaultFields.count(overrideKey) == 0) {
      std::optional<engine::Value> current = GetPropertyValue(*component, data.targetPropertyName);
      if (!current) {
        PageSystemLog::LogError("The member of the override " + overrideKey + " cannot be read; the override is skipped.", this);
        continue;
      }
      templateDefaultFields[overrideKey] = {*current, componentKey, data.targetPropertyName};
    }
    currentModifiedField.push_back(overrideKey);
    std::optional<engine::Value> value = data.Value.GetValue();
    if (!value) {
      PageSystemLog::LogError("The value \"" + data.Value.StringValue + "\" of the override " + overrideKey +
                                  " does not decode; the override is skipped.",
                              this);
      continue;
    }
    if (!SetPropertyValue(*component, data.targetPropertyName, *value)) {
      PageSystemLog::LogError("The value \"" + data.Value.StringValue + "\" of the override " + overrideKey +
                                  " cannot be set; the override is skipped.",
                              this);
    }
  }
}

void ViewRuntimeOverride::ResetToDefaultValues() {
  for (const std::string& key : currentModifiedField) {
    auto field = templateDefaultFields.find(key);
    if (field == templateDefaultFields.end()) continue;
    auto component = cachedComponent.find(field->second.id);
    if (component == cachedComponent.end() || !component->second.object) continue;
    SetPropertyValue(*component->second.object, field->second.field, field->second.defaultValue);
  }
  currentModifiedField.clear();
}

engine::Object* ViewRuntimeOverride::GenerateScriptInstance(const engine::TypeInfo& type) {
  if (framework::ApplicationController* application = framework::ApplicationController::Instance()) {
    for (const auto& system : application->allApplicationLifeCycles) {
      if (system.isObject && system.object && system.type == type.type) return system.object.Get();
    }
  }
  if (type.isInstance) {
    for (engine::Component* component : engine::CurrentEngine().SceneComponents(false)) {
      if (type.isInstance(*component)) return component;
    }
  }
  if (!PageHandlerTypes::IsAutoCreateAllowed(type.type) || !type.addToNode) {
    throw engine::Error("No live instance of " + type.fullName + " and it may not be made by the page system");
  }
  OverrideStatics& statics = gStatics.Get();
  if (!statics.generatedNode) statics.generatedNode = engine::Node::Create(GeneratedScriptInstanceNodeName);
  engine::Object* made = type.addToNode(*statics.generatedNode);
  if (made == nullptr) throw engine::Error("A " + type.fullName + " cannot be added to " + GeneratedScriptInstanceNodeName);
  return made;
}

ViewRuntimeOverride::EventDelegate ViewRuntimeOverride::CreateOpenDelegate(const std::string& scriptName,
                                                                           const std::string& methodName) {
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(scriptName);
  if (type == nullptr) throw engine::Error("No registered class named " + scriptName);
  const engine::HandlerInfo* handler = type->FindHandler(methodName);
  if (handler == nullptr) throw engine::Error("No handler named " + methodName + " in " + scriptName);
  if (!handler->HasTag(kPageSystemEventTag)) {
    throw engine::Error("The handler " + scriptName + "." + methodName + " is not a page-system event handler");
  }
  if (handler->componentType == nullptr || !handler->invoke) {
    throw engine::Error("The handler " + scriptName + "." + methodName + " does not take one component");
  }
  EventDelegate made;
  made.handler = handler;
  made.instance = GenerateScriptInstance(*type);
  return made;
}

ViewRuntimeOverride::EventDelegate& ViewRuntimeOverride::DelegateFor(const std::string& handlerKey,
                                                                    const ViewElementEventData& data) {
  auto& cache = cachedDelegate();
  auto it = cache.find(handlerKey);
  // A delegate whose instance died is made again; a failed one stays failed.
  if (it != cache.end() && (it->second.failed || it->second.instance)) return it->second;
  EventDelegate made;
  try {
    made = CreateOpenDelegate(data.scriptName, data.methodName);
  } catch (...) {
    PageSystemLog::LogError("Create event delegate faild, make sure the method or the instance is exinst. Exception:" +
                                engine::FullText(std::current_exception()),
                            this);
    made = {};
    made.failed = true;
  }
  return cache[handlerKey] = made;
}

const ViewRuntimeOverride::EventPlan& ViewRuntimeOverride::PlanFor(const std::vector<ViewElementEventData>& eventDatas) {
  auto found = eventPlans_.find(&eventDatas);
  if (found != eventPlans_.end() && found->second.bindings == eventDatas.size()) return found->second;
  EventPlan plan;
  plan.bindings = eventDatas.size();
  for (const ViewElementEventData& data : eventDatas) {
    const std::string key = data.targetTransformPath + ";" + data.targetComponentType + ";" + data.targetPropertyName;
    auto event = std::find_if(plan.events.begin(), plan.events.end(), [&](const BoundEvent& e) { return e.key == key; });
    if (event == plan.events.end()) {
      plan.events.push_back({key, &data, {}});
      event = plan.events.end() - 1;
    }
    event->handlers.emplace_back(data.scriptName + ";" + data.methodName, &data);
  }
  return eventPlans_[&eventDatas] = std::move(plan);
}

ViewRuntimeOverride::EventRuntimeDatas* ViewRuntimeOverride::RuntimeFor(const BoundEvent& event) {
  auto cached = cachedEngineEvent.find(event.key);
  if (cached != cachedEngineEvent.end() && cached->second.component) return &cached->second;
  const ViewElementEventData& first = *event.first;
  engine::Transform* target = TargetOf(first);
  if (target == nullptr) return nullptr;
  auto [componentKey, component] = GetCachedComponent(*target, first.targetTransformPath, first.targetComponentType);
  EventRuntimeDatas runtime;
  runtime.component = component;
  if (component != nullptr) {
    const engine::PropertyInfo* property = FindMember(*component, first.targetPropertyName);
    if (property != nullptr && property->event) runtime.engineEvent = property->event(*component);
    if (runtime.engineEvent != nullptr && runtime.engineEvent->ArgumentKinds().empty()) {
      engine::Ref<ViewRuntimeOverride> self(this);
      runtime.listenerToken = runtime.engineEvent->AddValueListener([self, key = event.key](const std::vector<engine::Value>&) {
        if (self) self->EventHandler(key);
      });
    } else {
      PageSystemLog::LogError("The member " + first.targetPropertyName + " of " + first.targetComponentType +
                                  " is not an event without arguments; the binding is skipped.",
                              this);
    }
  }
  return &cachedEngineEvent.insert_or_assign(event.key, std::move(runtime)).first->second;
}

void ViewRuntimeOverride::SetEvent(const std::vector<ViewElementEventData>& eventDatas) {
  currentEventDatas = &eventDatas;
  for (const BoundEvent& event : PlanFor(eventDatas).events) {
    EventRuntimeDatas* runtime = RuntimeFor(event);
    if (runtime == nullptr) continue;
    for (const auto& [handlerKey, data] : event.handlers) runtime->delegates.push_back(DelegateFor(handlerKey, *data));
  }
}

void ViewRuntimeOverride::ClearAllEvent() {
  for (auto& [key, runtime] : cachedEngineEvent) runtime.delegates.clear();
}

void ViewRuntimeOverride::EventHandler(const std::string& eventKey) {
  ViewControllerBase* controller = ViewControllerBase::_incance();
  if (controller != nullptr && controller->IsPageTransition()) {
    PageSystemLog::LogWarning("The page is in transition, event will not fire!", this);
    return;
  }
  auto it = cachedEngineEvent.find(eventKey);
  if (it == cachedEngineEvent.end()) return;
  // A copy: a handler may change the page and so the bindings.
  const std::vector<EventDelegate> delegates = it->second.delegates;
  engine::Ref<engine::Object> component = it->second.component;
  for (const EventDelegate& d : delegates) {
    if (!d.Live()) continue;
    try {
      d.handler->invoke(*d.instance, component.Get());
    } catch (...) {
      PageSystemLog::LogError("Error Occure while invoke event: " + engine::FullText(std::current_exception()), this);
    }
  }
}

void ViewRuntimeOverride::ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas) {
  for (const ViewElementNavigationData& data : navigationDatas) {
    engine::Transform* target = TargetOf(data);
    if (target == nullptr) continue;
    auto [key, component] = GetCachedComponent(*target, data.targetTransformPath, data.targetComponentType);
    auto* selectable = dynamic_cast<ui::Selectable*>(component);
    if (selectable == nullptr) continue;
    if (data.targetPropertyName != "m_Navigation" && data.targetPropertyName != "navigation") {
      PageSystemLog::LogError("The navigation member " + data.targetPropertyName + " is not a navigation; it is skipped.", this);
      continue;
    }
    selectable->navigation = data.navigation();
  }
}

void ViewRuntimeOverride::DisableNavigation() {
  lastNavigationDatas.clear();
  for (ui::Selectable* s : GetNode().GetComponentsInChildren<ui::Selectable>(true)) {
    lastNavigationDatas[s->GetInstanceID()] = s->navigation.mode;
    s->navigation.mode = ui::NavigationMode::None;
  }
}

void ViewRuntimeOverride::RevertToLastNavigation() {
  if (lastNavigationDatas.empty()) return;
  for (ui::Selectable* s : GetNode().GetComponentsInChildren<ui::Selectable>(true)) {
    auto it = lastNavigationDatas.find(s->GetInstanceID());
    if (it != lastNavigationDatas.end()) s->navigation.mode = it->second;
  }
}

void ViewRuntimeOverride::OnDestroyed() {
  for (auto& [key, runtime] : cachedEngineEvent) {
    if (runtime.component && runtime.engineEvent != nullptr && runtime.listenerToken >= 0) {
      runtime.engineEvent->RemoveValueListener(runtime.listenerToken);
    }
  }
  cachedEngineEvent.clear();
}

}  // namespace pages
