#pragma once
// Component base of UI elements' listeners: each hook raises its UI event (persistent listeners set by
// template builders survive instantiation). A listener below an element's root registers with the
// nearest element above at creation; one on the root is collected by the element itself.
#include "pages/element/IViewElementLifeCycle.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/core/UiBehaviour.h"

namespace pages {

class ViewElement;

class ViewElementLifeCycle : public engine::Cloneable<ViewElementLifeCycle, ui::UiBehaviour>, public IViewElementLifeCycle {
 public:
  using BoolEvent = ui::UiEvent<bool>;

  ViewElementLifeCycle() = default;
  // Settings and persistent listeners only.
  ViewElementLifeCycle(const ViewElementLifeCycle& other);

  ui::UiEvent<> OnBeforeLeaveHandler;
  ui::UiEvent<> OnBeforeShowHandler;
  ui::UiEvent<> OnStartLeaveHandler;
  ui::UiEvent<> OnStartShowHandler;
  ui::UiEvent<> OnChangedPageHandler;
  BoolEvent OnChangePageHandler;
  engine::Ref<ViewElement> viewElement;

  void OnBeforeLeave() override;
  void OnBeforeShow() override;
  void OnChangePage(bool show) override;
  void OnStartLeave() override;
  void OnStartShow() override;
  void OnChangedPage() override;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
};

}  // namespace pages
