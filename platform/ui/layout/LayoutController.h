#pragma once
// A component that sets rectangles in the layout passes: fitters, then groups, then custom controllers
// (the page framework's safe padding), top-down; widths first, then heights.
namespace ui {

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Fitters 0, groups 1, custom controllers 2: the order among controllers on one node.
  virtual int LayoutControllerOrder() const { return 2; }
};

}  // namespace ui
