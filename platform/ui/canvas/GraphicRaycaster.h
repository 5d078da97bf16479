#pragma once
// Makes a canvas's graphics hittable. A canvas without an enabled one is skipped by the raycast, also
// when it is nested in one that has one.
#include "platform/ui/core/UiBehaviour.h"

namespace ui {

class GraphicRaycaster : public engine::Cloneable<GraphicRaycaster, UiBehaviour> {};

}  // namespace ui
