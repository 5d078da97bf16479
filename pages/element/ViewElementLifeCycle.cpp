#include "pages/element/ViewElementLifeCycle.h"

#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"

namespace pages {

ViewElementLifeCycle::ViewElementLifeCycle(const ViewElementLifeCycle& other)
    : Cloneable(other),
      IViewElementLifeCycle(other),
      OnBeforeLeaveHandler(other.OnBeforeLeaveHandler),
      OnBeforeShowHandler(other.OnBeforeShowHandler),
      OnStartLeaveHandler(other.OnStartLeaveHandler),
      OnStartShowHandler(other.OnStartShowHandler),
      OnChangedPageHandler(other.OnChangedPageHandler),
      OnChangePageHandler(other.OnChangePageHandler) {}

void ViewElementLifeCycle::OnBeforeLeave() { OnBeforeLeaveHandler.Invoke(); }
void ViewElementLifeCycle::OnBeforeShow() { OnBeforeShowHandler.Invoke(); }
void ViewElementLifeCycle::OnChangePage(bool show) { OnChangePageHandler.Invoke(show); }
void ViewElementLifeCycle::OnStartLeave() { OnStartLeaveHandler.Invoke(); }
void ViewElementLifeCycle::OnStartShow() { OnStartShowHandler.Invoke(); }
void ViewElementLifeCycle::OnChangedPage() { OnChangedPageHandler.Invoke(); }

void ViewElementLifeCycle::OnCreate() {
  if (GetComponent<ViewElement>() != nullptr) return;
  viewElement = GetComponentInParent<ViewElement>();
  if (viewElement) viewElement->RegisterLifeCycleObject(this);
}

void ViewElementLifeCycle::OnDestroyed() {
  if (ViewElement* element = viewElement.Get()) element->UnRegisterLifeCycleObject(this);
}

}  // namespace pages
