#pragma once
// Marks an element nested in another; no behaviour.
#include "platform/ui/core/UiBehaviour.h"

namespace pages {

class NestedViewElement : public engine::Cloneable<NestedViewElement, ui::UiBehaviour> {};

}  // namespace pages
