#pragma once
// Lays its children out in a row, left to right.
#include "platform/ui/layout/LayoutGroup.h"

namespace ui {

class HorizontalLayout : public engine::Cloneable<HorizontalLayout, LayoutGroup> {
 protected:
  bool IsVertical() const override { return false; }
};

}  // namespace ui
