/*
 * Translates between named layouts and the numbers of a UI rectangle. One anchor table serves both
 * directions, so a preset that is set can be recognised again from the same entry. Pivots have a
 * table of their own, reached by the preset's number instead of a search. In both tables x runs
 * from left to right and y from bottom to top.
 */
#include "utility/motion/RectTransformExtensions.h"

#include <array>
#include <optional>

#include "platform/engine/scene/RectTransform.h"

namespace utility {
namespace {

// Equal min and max pin the rectangle to a point of its parent; where they differ, it stretches
// along that axis.
struct Anchors {
  AnchorPresets preset;
  engine::Vec2 min;
  engine::Vec2 max;
};

// In the order of the presets; BottomStretch and UnKnown set nothing and are left out.
constexpr std::array<Anchors, 16> kAnchors{{
    {AnchorPresets::TopLeft, {0.0f, 1.0f}, {0.0f, 1.0f}},
    {AnchorPresets::TopCenter, {0.5f, 1.0f}, {0.5f, 1.0f}},
    {AnchorPresets::TopRight, {1.0f, 1.0f}, {1.0f, 1.0f}},
    {AnchorPresets::MiddleLeft, {0.0f, 0.5f}, {0.0f, 0.5f}},
    {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {AnchorPresets::MiddleRight, {1.0f, 0.5f}, {1.0f, 0.5f}},
    {AnchorPresets::BottomLeft, {0.0f, 0.0f}, {0.0f, 0.0f}},
    {AnchorPresets::BottonCenter, {0.5f, 0.0f}, {0.5f, 0.0f}},
    {AnchorPresets::BottomRight, {1.0f, 0.0f}, {1.0f, 0.0f}},
    {AnchorPresets::VertStretchLeft, {0.0f, 0.0f}, {0.0f, 1.0f}},
    {AnchorPresets::VertStretchRight, {1.0f, 0.0f}, {1.0f, 1.0f}},
    {AnchorPresets::VertStretchCenter, {0.5f, 0.0f}, {0.5f, 1.0f}},
    {AnchorPresets::HorStretchTop, {0.0f, 1.0f}, {1.0f, 1.0f}},
    {AnchorPresets::HorStretchMiddle, {0.0f, 0.5f}, {1.0f, 0.5f}},
    {AnchorPresets::HorStretchBottom, {0.0f, 0.0f}, {1.0f, 0.0f}},
    {AnchorPresets::StretchAll, {0.0f, 0.0f}, {1.0f, 1.0f}},
}};

// SetPivot uses the preset's numeric value as the index, so the order here is tied to that enum:
// top row first, each row from left to right.
constexpr std::array<engine::Vec2, 9> kPivots{{
    {0.0f, 1.0f},
    {0.5f, 1.0f},
    {1.0f, 1.0f},
    {0.0f, 0.5f},
    {0.5f, 0.5f},
    {1.0f, 0.5f},
    {0.0f, 0.0f},
    {0.5f, 0.0f},
    {1.0f, 0.0f},
}};

// Searches by name, not by index, because the table leaves out preset 9 and later entries no
// longer sit at their own number.
std::optional<Anchors> AnchorsOf(AnchorPresets preset) {
  for (const Anchors& a : kAnchors) {
    if (a.preset == preset) return a;
  }
  return std::nullopt;
}

}  // namespace

AnchorPresets RectTransformExtensions::GetAnchorPresets(const engine::RectTransform& rect) {
  // Both corners must match, since TopLeft and HorStretchTop share the same min and differ only in
  // max. No two entries share both corners.
  for (const Anchors& a : kAnchors) {
    if (rect.anchorMin == a.min && rect.anchorMax == a.max) return a.preset;
  }
  return AnchorPresets::UnKnown;
}

void RectTransformExtensions::SetAnchor(engine::RectTransform& rect, AnchorPresets allign, int offsetX, int offsetY) {
  // The offset adds to the present position, so two calls with an offset of 10 add 20 in all.
  rect.SetAnchoredPosition(rect.AnchoredPosition() +
                           engine::Vec2(static_cast<float>(offsetX), static_cast<float>(offsetY)));
  if (std::optional<Anchors> a = AnchorsOf(allign)) {
    rect.SetAnchorMin(a->min);
    rect.SetAnchorMax(a->max);
  }
}

void RectTransformExtensions::SetPivot(engine::RectTransform& rect, PivotPresets preset) {
  const int index = static_cast<int>(preset);
  // A value outside the table leaves the pivot as it was.
  if (index >= 0 && index < static_cast<int>(kPivots.size())) rect.SetPivot(kPivots[static_cast<std::size_t>(index)]);
}

}  // namespace utility
