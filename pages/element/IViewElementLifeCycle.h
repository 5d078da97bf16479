#pragma once
// The hooks of a UI element's life, mixed into components. Show: OnChangePage(true), OnBeforeShow,
// OnStartShow; leave: OnChangePage(false), OnBeforeLeave, (out transition), OnStartLeave; after a
// full-page change: OnChangedPage.
namespace pages {

class IViewElementLifeCycle {
 public:
  virtual ~IViewElementLifeCycle() = default;
  virtual void OnBeforeShow() = 0;
  virtual void OnBeforeLeave() = 0;
  virtual void OnStartShow() = 0;
  virtual void OnStartLeave() = 0;
  virtual void OnChangePage(bool show) = 0;
  virtual void OnChangedPage() = 0;
};

}  // namespace pages
