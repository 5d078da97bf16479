#include "content/load/PageBindingValidator.h"

#include "content/load/ContentErrors.h"
#include "content/load/ContentValidator.h"
#include "pages/asset/PageSystemSaveData.h"
#include "pages/controller/PageSystemUtilitys.h"
#include "pages/override/PageHandlerTypes.h"
#include "pages/override/ViewRuntimeOverride.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/EventAccess.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/controls/Selectable.h"

namespace content {
namespace {

using pages::PageSystemComponentData;
using pages::ViewPageItem;

struct Checker {
  const std::string& file;
  ContentErrors& errors;

  void Error(const std::string& record, const std::string& field, const std::string& message) const {
    errors.Add(file, record, field, message);
  }

  // The component (or node) of the template's tree the data names; null with the reason logged.
  engine::Object* Target(const engine::Template& t, const PageSystemComponentData& d, const std::string& record) const {
    engine::Transform* node = d.targetTransformPath.empty() ? &t.Root().GetTransform() : t.Root().GetTransform().Find(d.targetTransformPath);
    if (node == nullptr) {
      Error(record, "targetTransformPath", "template:" + t.Root().Name() + " has no node \"" + d.targetTransformPath + "\"");
      return nullptr;
    }
    if (d.targetComponentType == pages::PageSystemUtilitys::kNodeTypeName) return &node->GetNode();
    const engine::TypeInfo* type = nullptr;
    try {
      type = engine::TypeRegistry::Global().Find(d.targetComponentType);
    } catch (const engine::Error& e) {
      Error(record, "targetComponentType", e.what());
      return nullptr;
    }
    if (type == nullptr) {
      Error(record, "targetComponentType", "no registered type is named \"" + d.targetComponentType + "\"");
      return nullptr;
    }
    engine::Component* component = pages::PageSystemUtilitys::GetComponent(node->GetNode(), d.targetComponentType);
    if (component == nullptr) {
      Error(record, "targetComponentType",
            "the node \"" + d.targetTransformPath + "\" of template:" + t.Root().Name() + " has no " + d.targetComponentType);
    }
    return component;
  }

  static bool Fits(const engine::Value& v, const engine::PropertyInfo& p) {
    if (p.kind == engine::ValueKind::Enum) return v.Is<engine::Value::EnumValue>() && v.AsEnum().enumName == p.enumName;
    if (p.kind == engine::ValueKind::Double) return v.Is<double>() || v.Is<float>();
    if (p.kind == engine::ValueKind::Int64) return v.Is<std::int64_t>() || v.Is<int>();
    return v.Kind() == p.kind;
  }

  void Override(const engine::Template& t, const pages::ViewElementPropertyOverrideData& d, const std::string& record) const {
    engine::Object* target = Target(t, d, record);
    if (target == nullptr) return;
    std::optional<engine::Value> value;
    if (d.Value.s_Type != pages::PropertyOverrideType::_objcetReferenct) {
      value = pages::PropertyOverride::ConvertFromStringValue(d.Value.s_Type, d.Value.StringValue);
      if (!value) {
        Error(record, "Value", "\"" + d.Value.StringValue + "\" does not decode as its s_Type");
        return;
      }
    }
    if (dynamic_cast<engine::Node*>(target) != nullptr) {
      if (d.targetPropertyName != "m_IsActive") {
        Error(record, "targetPropertyName", "a Node takes only \"m_IsActive\", not \"" + d.targetPropertyName + "\"");
      } else if (value && !value->Is<bool>()) {
        Error(record, "Value", "\"m_IsActive\" takes a _bool");
      }
      return;
    }
    const engine::PropertyInfo* p = pages::ViewRuntimeOverride::FindMember(*target, d.targetPropertyName);
    if (p == nullptr || p->ReadOnly()) {
      Error(record, "targetPropertyName", d.targetComponentType + " has no writable member \"" + d.targetPropertyName + "\"");
      return;
    }
    if (value && !Fits(*value, *p)) {
      Error(record, "Value", "\"" + d.Value.StringValue + "\" does not fit the member " + p->name + " (" +
                                 std::string(engine::KindName(p->kind)) + ")");
    }
  }

  void Event(const engine::Template& t, const pages::ViewElementEventData& d, const std::string& record) const {
    engine::Object* target = Target(t, d, record);
    if (target == nullptr) return;
    const engine::PropertyInfo* p = pages::ViewRuntimeOverride::FindMember(*target, d.targetPropertyName);
    engine::EventAccess* event = p != nullptr && p->event ? p->event(*target) : nullptr;
    if (event == nullptr || !event->ArgumentKinds().empty()) {
      Error(record, "targetPropertyName", "\"" + d.targetPropertyName + "\" of " + d.targetComponentType + " is no event without arguments");
    }
    const engine::TypeInfo* type = nullptr;
    try {
      type = engine::TypeRegistry::Global().Find(d.scriptName);
    } catch (const engine::Error& e) {
      Error(record, "scriptName", e.what());
      return;
    }
    if (type == nullptr) {
      Error(record, "scriptName", "no registered class is named \"" + d.scriptName + "\"");
      return;
    }
    const engine::HandlerInfo* h = type->FindHandler(d.methodName);
    if (h == nullptr || !h->HasTag(pages::kPageSystemEventTag) || h->componentType == nullptr) {
      Error(record, "methodName", d.scriptName + " has no page-system handler \"" + d.methodName + "\" taking a component");
    }
  }

  void Navigation(const engine::Template& t, const pages::ViewElementNavigationData& d, const std::string& record) const {
    engine::Object* target = Target(t, d, record);
    if (target != nullptr && dynamic_cast<ui::Selectable*>(target) == nullptr) {
      Error(record, "targetComponentType", d.targetComponentType + " is not a selectable");
    }
  }

  void Item(const ViewPageItem& item, const std::string& label) const {
    const engine::Template* t = item.viewElementObject.Get();
    if (t == nullptr) return;  // reported with the item
    for (std::size_t i = 0; i < item.overrideDatas.size(); ++i) {
      Override(*t, item.overrideDatas[i], label + "." + ContentValidator::Label("overrideDatas", i));
    }
    for (std::size_t i = 0; i < item.eventDatas.size(); ++i) {
      Event(*t, item.eventDatas[i], label + "." + ContentValidator::Label("eventDatas", i));
    }
    for (std::size_t i = 0; i < item.navigationDatas.size(); ++i) {
      Navigation(*t, item.navigationDatas[i], label + "." + ContentValidator::Label("navigationDatas", i));
    }
  }

  void View(const pages::View& view, const std::string& viewLabel) const {
    for (std::size_t i = 0; i < view.viewPageItems.size(); ++i) {
      const ViewPageItem& item = view.viewPageItems[i];
      Item(item, viewLabel + "." + ContentValidator::Label("viewPageItems", i, item.displayName()));
    }
  }
};

}  // namespace

void PageBindingValidator::Check(const pages::PageSystemSaveData& asset, const std::string& file, ContentErrors& errors) {
  const Checker c{file, errors};
  for (std::size_t s = 0; s < asset.viewStates.size(); ++s) {
    c.View(asset.viewStates[s].viewState, ContentValidator::Label("viewStates", s, asset.viewStates[s].viewState.name));
  }
  for (std::size_t p = 0; p < asset.viewPages.size(); ++p) {
    c.View(asset.viewPages[p].viewPage, ContentValidator::Label("viewPages", p, asset.viewPages[p].viewPage.name));
  }
}

}  // namespace content
