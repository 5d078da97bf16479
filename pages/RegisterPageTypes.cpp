#include "pages/RegisterPageTypes.h"

#include "pages/element/ViewElement.h"
#include "pages/element/ViewElementGroup.h"
#include "pages/element/ViewElementLifeCycle.h"
#include "pages/layout/PageSystemLayoutRebuilder.h"
#include "pages/layout/SafePadding.h"
#include "pages/layout/ViewMarginFixer.h"
#include "pages/override/ViewRuntimeOverride.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/core/UiBehaviour.h"

namespace pages {
namespace {

template <class T, class V>
engine::PropertyInfo Field(std::string name, V T::*member) {
  engine::PropertyInfo p;
  p.name = std::move(name);
  p.kind = engine::Value::KindOf<V>();
  p.get = [member](const engine::Object& o) { return engine::Value(dynamic_cast<const T&>(o).*member); };
  p.set = [member](engine::Object& o, const engine::Value& v) {
    if (!v.Is<V>()) return false;
    dynamic_cast<T&>(o).*member = v.As<V>();
    return true;
  };
  return p;
}

template <class V>
engine::PropertyInfo MarginField(std::string name, V ViewMarginFixer::Margin::*member) {
  engine::PropertyInfo p;
  p.name = std::move(name);
  p.kind = engine::Value::KindOf<V>();
  p.get = [member](const engine::Object& o) { return engine::Value(dynamic_cast<const ViewMarginFixer&>(o).margin.*member); };
  p.set = [member](engine::Object& o, const engine::Value& v) {
    if (!v.Is<V>()) return false;
    dynamic_cast<ViewMarginFixer&>(o).margin.*member = v.As<V>();
    return true;
  };
  return p;
}

template <class T>
void AddComponentFactory(engine::TypeRegistry::TypeBuilder<T>& b) {
  b.AddToNode([](engine::Object& node) -> engine::Object* {
    auto* n = dynamic_cast<engine::Node*>(&node);
    return n != nullptr ? n->AddComponent<T>() : nullptr;
  });
}

}  // namespace

void RegisterPageTypes(engine::TypeRegistry& r) {
  if (r.Find<ViewElement>() != nullptr) return;
  if (r.Find<engine::Node>() == nullptr) r.Add<engine::Node>("Engine.Node").NoFactory();
  r.AddEnum<ViewElement::TransitionType>("pages.ViewElement.TransitionType")
      .Entry("Animator", ViewElement::TransitionType::Animator)
      .Entry("CanvasGroupAlpha", ViewElement::TransitionType::CanvasGroupAlpha)
      .Entry("ActiveSwitch", ViewElement::TransitionType::ActiveSwitch)
      .Entry("Custom", ViewElement::TransitionType::Custom);
  r.AddEnum<EdgeEvaluationMode>("pages.SafePadding.EdgeEvaluationMode")
      .Entry("Off", EdgeEvaluationMode::Off)
      .Entry("On", EdgeEvaluationMode::On);
  r.AddEnum<SafePadding::SupportedOrientations>("pages.SafePadding.SupportedOrientations")
      .Entry("Single", SafePadding::SupportedOrientations::Single)
      .Entry("Dual", SafePadding::SupportedOrientations::Dual);

  auto element = r.Add<ViewElement>("pages.ViewElement").Base<ui::UiBehaviour>();
  element.Property("sortingOrder", &ViewElement::sortingOrder)
      .Property("IsUnique", &ViewElement::IsUnique)
      .Property("transition", &ViewElement::transition)
      .Property("canvasInTime", &ViewElement::canvasInTime)
      .Property("canvasOutTime", &ViewElement::canvasOutTime)
      .Property("isSkipOutAnimation", &ViewElement::isSkipOutAnimation);
  AddComponentFactory(element);
  auto group = r.Add<ViewElementGroup>("pages.ViewElementGroup").Base<ui::UiBehaviour>();
  group.Property("OnlyManualMode", &ViewElementGroup::OnlyManualMode);
  AddComponentFactory(group);
  auto lifeCycle = r.Add<ViewElementLifeCycle>("pages.ViewElementLifeCycle").Base<ui::UiBehaviour>();
  lifeCycle.Event("OnBeforeShowHandler", &ViewElementLifeCycle::OnBeforeShowHandler)
      .Event("OnBeforeLeaveHandler", &ViewElementLifeCycle::OnBeforeLeaveHandler)
      .Event("OnStartShowHandler", &ViewElementLifeCycle::OnStartShowHandler)
      .Event("OnStartLeaveHandler", &ViewElementLifeCycle::OnStartLeaveHandler)
      .Event("OnChangedPageHandler", &ViewElementLifeCycle::OnChangedPageHandler)
      .Event("OnChangePageHandler", &ViewElementLifeCycle::OnChangePageHandler);
  AddComponentFactory(lifeCycle);
  auto fixer = r.Add<ViewMarginFixer>("pages.ViewMarginFixer").Base<ViewElementLifeCycle>();
  fixer.Property("RebuildLayoutAfterFix", &ViewMarginFixer::RebuildLayoutAfterFix)
      .Property(MarginField("modifyTop", &ViewMarginFixer::Margin::modifyTop))
      .Property(MarginField("top", &ViewMarginFixer::Margin::top))
      .Property(MarginField("modifyBottom", &ViewMarginFixer::Margin::modifyBottom))
      .Property(MarginField("bottom", &ViewMarginFixer::Margin::bottom))
      .Property(MarginField("modifyRight", &ViewMarginFixer::Margin::modifyRight))
      .Property(MarginField("right", &ViewMarginFixer::Margin::right))
      .Property(MarginField("modifyLeft", &ViewMarginFixer::Margin::modifyLeft))
      .Property(MarginField("left", &ViewMarginFixer::Margin::left));
  AddComponentFactory(fixer);
  auto padding = r.Add<SafePadding>("pages.SafePadding").Base<ui::UiBehaviour>();
  padding.Property("flipPadding", &SafePadding::flipPadding).Property("orientationType", &SafePadding::orientationType);
  AddComponentFactory(padding);
  auto rebuilder = r.Add<PageSystemLayoutRebuilder>("pages.PageSystemLayoutRebuilder").Base<ui::UiBehaviour>();
  AddComponentFactory(rebuilder);
  auto runtime = r.Add<ViewRuntimeOverride>("pages.ViewRuntimeOverride").Base<ui::UiBehaviour>();
  AddComponentFactory(runtime);
}

}  // namespace pages
