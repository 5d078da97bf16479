#include "platform/ui/layout/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/layout/LayoutSource.h"

namespace ui {
namespace {

template <class Get>
float Largest(const engine::Node& node, Get&& get) {
  float best = 0.0f;
  for (const auto& c : node.Components()) {
    if (!ComponentRoles::Enabled(*c, ComponentRole::kLayoutSource)) continue;
    best = std::max(best, get(*ComponentRoles::Source(*c)));
  }
  return best;
}

}  // namespace

float LayoutUtility::MinSize(const engine::Node& node, int axis) {
  return axis == 0 ? Largest(node, [](const LayoutSource& s) { return s.MinWidth(); })
                   : Largest(node, [](const LayoutSource& s) { return s.MinHeight(); });
}

float LayoutUtility::PreferredSize(const engine::Node& node, int axis) {
  const float preferred = axis == 0 ? Largest(node, [](const LayoutSource& s) { return s.PreferredWidth(); })
                                    : Largest(node, [](const LayoutSource& s) { return s.PreferredHeight(); });
  // A minimum of 80 with a preferred size of 50, or with none given, yields 80.
  return std::max(MinSize(node, axis), preferred);
}

float LayoutUtility::FlexibleSize(const engine::Node& node, int axis) {
  return axis == 0 ? Largest(node, [](const LayoutSource& s) { return s.FlexibleWidth(); })
                   : Largest(node, [](const LayoutSource& s) { return s.FlexibleHeight(); });
}

}  // namespace ui
