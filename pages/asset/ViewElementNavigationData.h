#pragma once
// The navigation mode a page gives one selectable inside an element.
#include "pages/asset/PageSystemComponentData.h"
#include "platform/ui/controls/Navigation.h"

namespace pages {

struct ViewElementNavigationData : PageSystemComponentData {
  ViewElementNavigationData() { targetPropertyName = "m_Navigation"; }

  ui::NavigationMode mode = ui::NavigationMode::Automatic;

  // The engine's default navigation with this mode.
  ui::Navigation navigation() const {
    ui::Navigation n;
    n.mode = mode;
    return n;
  }
};

}  // namespace pages
