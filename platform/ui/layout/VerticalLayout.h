#pragma once
// Lays its children out in a column, top to bottom.
#include "platform/ui/layout/LayoutGroup.h"

namespace ui {

class VerticalLayout : public engine::Cloneable<VerticalLayout, LayoutGroup> {
 protected:
  bool IsVertical() const override { return true; }
};

}  // namespace ui
