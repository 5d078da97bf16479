#pragma once
// A component that reports sizes to the layout: minimum, preferred and flexible width and height, −1 for
// "no opinion". On one node the largest value wins. The Calculate calls come bottom-up before a pass.
namespace ui {

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1.0f; }
  virtual float PreferredWidth() const { return -1.0f; }
  virtual float FlexibleWidth() const { return -1.0f; }
  virtual float MinHeight() const { return -1.0f; }
  virtual float PreferredHeight() const { return -1.0f; }
  virtual float FlexibleHeight() const { return -1.0f; }
};

}  // namespace ui
