#pragma once
// Rebuilds an element's layout one frame after it starts to show, for content its show hooks filled.
// Collected by the element only on the element's own node.
#include "pages/element/IViewElementLifeCycle.h"
#include "platform/ui/core/UiBehaviour.h"

namespace pages {

class PageSystemLayoutRebuilder : public engine::Cloneable<PageSystemLayoutRebuilder, ui::UiBehaviour>,
                                  public IViewElementLifeCycle {
 public:
  void OnBeforeShow() override {}
  void OnBeforeLeave() override {}
  void OnStartShow() override;
  void OnStartLeave() override {}
  void OnChangePage(bool /*show*/) override {}
  void OnChangedPage() override {}
};

}  // namespace pages
