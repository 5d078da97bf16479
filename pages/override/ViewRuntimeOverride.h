#pragma once
// On an element's node (added on first use): applies a page item's member overrides by name through
// the type registry, remembers each member's value before its first override and restores it when
// the element goes back to its pool, routes bound UI events to tagged handlers, and keeps the
// navigation settings of the page data.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pages/asset/ViewElementEventData.h"
#include "pages/asset/ViewElementNavigationData.h"
#include "pages/asset/ViewElementPropertyOverrideData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Value.h"
#include "platform/ui/controls/Navigation.h"
#include "platform/ui/core/UiBehaviour.h"

namespace engine {
class EventAccess;
struct HandlerInfo;
class Node;
class Transform;
class TypeInfo;
struct PropertyInfo;
}  // namespace engine

namespace pages {

class ViewRuntimeOverride : public engine::Cloneable<ViewRuntimeOverride, ui::UiBehaviour> {
 public:
  static constexpr const char* GeneratedScriptInstanceNodeName = "Generated_PageSystem";

  struct TemplateDefaultField {
    engine::Value defaultValue;
    std::string id;
    std::string field;
  };
  // A handler bound to its instance. `failed`: its creation failed (logged once), it is skipped.
  struct EventDelegate {
    engine::Ref<engine::Object> instance;
    const engine::HandlerInfo* handler = nullptr;
    bool failed = false;
    bool Live() const { return !failed && handler != nullptr && instance; }
  };
  // One bound UI event: its component, the delegates of its bindings and its one listener.
  struct EventRuntimeDatas {
    engine::EventAccess* engineEvent = nullptr;
    engine::Ref<engine::Object> component;
    std::vector<EventDelegate> delegates;
    int listenerToken = -1;
  };

  ViewRuntimeOverride() = default;
  // Nothing is copied: the caches and defaults belong to one element.
  ViewRuntimeOverride(const ViewRuntimeOverride& other) : Cloneable(other) {}

  std::map<int, ui::NavigationMode> lastNavigationDatas;
  // The bindings last applied (an item's list, which lives as long as the controller's asset).
  const std::vector<ViewElementEventData>* currentEventDatas = nullptr;
  std::unordered_map<std::string, EventRuntimeDatas> cachedEngineEvent;
  std::vector<std::string> currentModifiedField;
  std::unordered_map<std::string, TemplateDefaultField> templateDefaultFields;

  // Per engine: delegates by handler key, shared by every element.
  static std::unordered_map<std::string, EventDelegate>& cachedDelegate();

  engine::Transform* GetTransform(const std::string& path);
  // The component key and the component (the node itself for "Engine.Node"), or null (logged).
  std::pair<std::string, engine::Object*> GetCachedComponent(engine::Transform& target, const std::string& path,
                                                             const std::string& typeName);
  void ApplyOverride(const std::vector<ViewElementPropertyOverrideData>& overrideDatas);
  void ResetToDefaultValues();

  // A registered property (name or alias, through the bases) of the object's type; for the engine's
  // own types also the one behind an editor field name ("m_Color").
  static const engine::PropertyInfo* FindMember(const engine::Object& object, const std::string& name);
  static std::optional<engine::Value> GetPropertyValue(engine::Object& object, const std::string& name);
  // False when the member does not exist or does not take the value.
  static bool SetPropertyValue(engine::Object& object, const std::string& name, const engine::Value& value);

  void SetEvent(const std::vector<ViewElementEventData>& eventDatas);
  void ClearAllEvent();
  // Fires the delegates bound to one event.
  void EventHandler(const std::string& eventKey);
  // Finds or makes the instance of a handler's class (registered systems, live scene instances, then
  // "Generated_PageSystem" for types that allow it); throws engine::Error when there is none.
  static engine::Object* GenerateScriptInstance(const engine::TypeInfo& type);
  // Throws engine::Error with the reason when the class or its handler cannot be bound.
  static EventDelegate CreateOpenDelegate(const std::string& scriptName, const std::string& methodName);

  void ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas);
  void DisableNavigation();
  void RevertToLastNavigation();

 protected:
  void OnDestroyed() override;

 private:
  struct CachedComponent {
    engine::Ref<engine::Object> object;
    bool found = false;
  };
  // One event key of a binding list with the handlers bound to it, worked out once per list.
  struct BoundEvent {
    std::string key;
    const ViewElementEventData* first = nullptr;
    std::vector<std::pair<std::string, const ViewElementEventData*>> handlers;  // handler key, binding
  };
  struct EventPlan {
    std::size_t bindings = 0;
    std::vector<BoundEvent> events;
  };
  // The node a record names, or null with the error logged.
  engine::Transform* TargetOf(const PageSystemComponentData& data);
  EventDelegate& DelegateFor(const std::string& handlerKey, const ViewElementEventData& data);
  const EventPlan& PlanFor(const std::vector<ViewElementEventData>& eventDatas);
  EventRuntimeDatas* RuntimeFor(const BoundEvent& event);

  std::unordered_map<std::string, CachedComponent> cachedComponent;
  std::unordered_map<const std::vector<ViewElementEventData>*, EventPlan> eventPlans_;
};

}  // namespace pages
