#pragma once
// Sizes its own rectangle to the minimum or preferred size its node reports, per axis.
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/layout/LayoutController.h"

namespace ui {

enum class FitMode { None, Min, Preferred };

class SizeFitter : public engine::Cloneable<SizeFitter, UiBehaviour>, public LayoutController {
 public:
  FitMode Width() const { return width_; }
  void SetWidth(FitMode mode);
  FitMode Height() const { return height_; }
  void SetHeight(FitMode mode);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  int LayoutControllerOrder() const override { return 0; }

 protected:
  void OnEnable() override { Dirty(); }
  void OnDisable() override { Dirty(); }
  void OnRectSizeChanged() override { Dirty(); }

 private:
  void Fit(int axis);
  void Dirty();

  FitMode width_ = FitMode::None;
  FitMode height_ = FitMode::None;
};

}  // namespace ui
