/*
 * Stacks child rectangles along one axis and aligns them on the other, with one code path serving
 * rows and columns. For each axis, CalcAlongAxis first sums the children into totals_, then
 * SetChildrenAlongAxis reads those totals and the group's current size to place each child. Both
 * take their children from Children() and their figures from ChildSizes, so the totals describe
 * the same children that get placed. Axis 0 is width and axis 1 is height throughout.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/core/ComponentRoles.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/LayoutUtility.h"

namespace ui {
namespace {

float Axis(engine::Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Copies the settings only. The totals and child signature belong to the other group's children,
// so a copy starts with empty ones.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UiBehaviour(other),
      LayoutSource(other),
      LayoutController(other),
      padding(other.padding),
      spacing(other.spacing),
      alignment(other.alignment),
      controlWidth(other.controlWidth),
      controlHeight(other.controlHeight),
      expandWidth(other.expandWidth),
      expandHeight(other.expandHeight) {}

void LayoutGroup::MarkDirty() {
  if (OwnerEngine() == nullptr) return;
  if (engine::RectTransform* rect = Rect()) LayoutRebuilder::MarkForRebuild(*rect);
}

void LayoutGroup::OnEnable() {
  // RunQueue polls registered groups only, so without this added or removed children would go
  // unnoticed.
  UiSystem::For(*this).AddLayoutGroup(*this);
  // An empty signature makes the next ChildrenChanged report a change as soon as there is one
  // child to lay out.
  childSignature_.clear();
  MarkDirty();
}

void LayoutGroup::OnDisable() {
  UiSystem::For(*this).RemoveLayoutGroup(*this);
  MarkDirty();
}

// Lists the children to lay out, in sibling order. A single enabled LayoutElement with the flag
// set is enough to leave a child out; a disabled one has no say.
std::vector<engine::RectTransform*> LayoutGroup::Children() const {
  std::vector<engine::RectTransform*> out;
  for (const auto& child : GetNode().Children()) {
    if (!child->ActiveInHierarchy() || child->IsDestroyQueued()) continue;
    engine::RectTransform* rect = child->GetRectTransform();
    if (rect == nullptr) continue;
    bool ignored = false;
    for (const auto& c : child->Components()) {
      if (ComponentRoles::Enabled(*c, ComponentRole::kLayoutElement) && static_cast<const LayoutElement*>(c.get())->IgnoreLayout()) {
        ignored = true;
      }
    }
    if (ignored) continue;
    out.push_back(rect);
  }
  return out;
}

// The signature is the ordered list of instance ids, so going from 4, 7 to 7, 4 counts as a
// change. The new list is stored at once, so each change is reported by one call only.
bool LayoutGroup::ChildrenChanged() {
  std::vector<int> signature;
  for (engine::RectTransform* r : Children()) signature.push_back(r->GetNode().GetInstanceID());
  if (signature == childSignature_) return false;
  childSignature_ = std::move(signature);
  return true;
}

void LayoutGroup::ChildSizes(engine::RectTransform& child, int axis, float& min, float& preferred,
                             float& flexible) const {
  const bool control = axis == 0 ? controlWidth : controlHeight;
  const bool expand = axis == 0 ? expandWidth : expandHeight;
  if (!control) {
    // The sizeDelta equals the real size only because both anchors of a driven child sit at the
    // same point.
    min = Axis(child.sizeDelta, axis);
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::MinSize(child.GetNode(), axis);
    preferred = LayoutUtility::PreferredSize(child.GetNode(), axis);
    flexible = LayoutUtility::FlexibleSize(child.GetNode(), axis);
  }
  // Expanding gives every child a weight of at least 1, so those with no flexible size share the
  // surplus too; a larger weight is kept.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0); }
void LayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }

// Along the stacking axis sizes add up; across it the largest child decides. With padding 10 + 10,
// spacing 5 and minimums 30 and 50, the minimum is 20 + 30 + 5 + 50 = 105 along and 50 + 20 = 70
// across.
void LayoutGroup::CalcAlongAxis(int axis) {
  const float combinedPadding = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  const bool across = IsVertical() != (axis == 1);
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  const std::vector<engine::RectTransform*> children = Children();
  for (engine::RectTransform* child : children) {
    float min = 0, preferred = 0, flexible = 0;
    ChildSizes(*child, axis, min, preferred, flexible);
    if (across) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after every child, but n children have n − 1 gaps.
  if (!across && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // SetChildrenAlongAxis divides by preferred minus minimum, so preferred must not drop below the
  // minimum.
  totals_[axis] = {totalMin, std::max(totalMin, totalPreferred), totalFlexible};
}

// The enum value is read as a cell of a three-column grid: 5 gives column 2, so 1.0 (right), and
// row 1, so 0.5 (middle).
float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int index = static_cast<int>(alignment);
  return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

// Places a block of the given size inside the padding. Size 200, padding 10 + 10, content 100 and
// alignment 0.5 leave a surplus of 80, so the block starts at 10 + 40 = 50. A negative surplus
// pushes it back past the start edge.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const engine::RectTransform* rect = Rect();
  const float requiredSpace =
      requiredSpaceWithoutPadding + (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
  const float available = rect != nullptr ? Axis(RectLayout::Size(*rect), axis) : 0.0f;
  const float surplus = available - requiredSpace;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Needs totals_ for the same axis, so CalcAlongAxis must have run before it with the same
// children.
void LayoutGroup::SetChildrenAlongAxis(int axis) {
  engine::RectTransform* rect = Rect();
  if (rect == nullptr) return;
  const float size = Axis(RectLayout::Size(*rect), axis);
  const bool control = axis == 0 ? controlWidth : controlHeight;
  const float alignmentOnAxis = AlignmentOnAxis(axis);
  const bool across = IsVertical() != (axis == 1);
  const float combinedPadding = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  const RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
  const std::vector<engine::RectTransform*> children = Children();
  const Totals& totals = totals_[axis];
  if (across) {
    const float innerSize = size - combinedPadding;
    for (engine::RectTransform* child : children) {
      float min = 0, preferred = 0, flexible = 0;
      ChildSizes(*child, axis, min, preferred, flexible);
      // With inner size 180, minimum 50 and preferred 100, a child gets 100, or 180 if it is
      // flexible. At inner size 30 it keeps its minimum of 50 and overflows.
      const float requiredSpace = engine::Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
      const float startOffset = StartOffset(axis, requiredSpace);
      if (control) {
        RectLayout::SetInsetAndSizeFromParentEdge(*child, edge, startOffset, requiredSpace);
      } else {
        const float current = Axis(child->sizeDelta, axis);
        // A child whose size is not controlled keeps it and is only aligned in its cell: 60 in a
        // cell of 100 at 0.5 moves by 20.
        const float offsetInCell = (requiredSpace - current) * alignmentOnAxis;
        RectLayout::SetInsetAndSizeFromParentEdge(*child, edge, startOffset + offsetInCell, current);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float itemFlexibleMultiplier = 0.0f;
  const float surplus = size - totals.preferred;
  if (surplus > 0.0f) {
    // With nobody to take the surplus, the block moves as a whole. StartOffset adds the padding
    // itself, so it is taken off here.
    if (totals.flexible == 0.0f) {
      pos = StartOffset(axis, totals.preferred - combinedPadding);
    } else if (totals.flexible > 0.0f) {
      // A surplus of 90 over weights 1 and 2 gives 30 per unit, so 30 and 60.
      itemFlexibleMultiplier = surplus / totals.flexible;
    }
  }
  // Between minimum and preferred, all children grow by the same fraction: size 150 with totals
  // 100 and 200 gives 0.5, so a child of 40 to 80 gets 60. Equal totals skip the division by zero.
  float minMaxLerp = 0.0f;
  if (totals.min != totals.preferred) {
    minMaxLerp = engine::Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));
  }
  for (engine::RectTransform* child : children) {
    float min = 0, preferred = 0, flexible = 0;
    ChildSizes(*child, axis, min, preferred, flexible);
    const float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
    if (control) {
      RectLayout::SetInsetAndSizeFromParentEdge(*child, edge, pos, childSize);
    } else {
      const float current = Axis(child->sizeDelta, axis);
      const float offsetInCell = (childSize - current) * alignmentOnAxis;
      RectLayout::SetInsetAndSizeFromParentEdge(*child, edge, pos + offsetInCell, current);
    }
    // Advances by the cell, not by the child's own size, so uncontrolled children keep their share
    // of the space.
    pos += childSize + spacing;
  }
}

}  // namespace ui
