/*
 * Keeps a value in range and maps it to anchors, and maps pointer positions back to values.
 * Presses and drags go through UpdateDrag, which turns the pointer into a 0–1 fraction, then
 * SetNormalizedValue and SetValue, where clamping, redrawing and the event happen. UpdateVisuals
 * moves the fill and handle only by their anchors, so both scale with their parents.
 */
#include "platform/ui/controls/Slider.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/canvas/DrawOrder.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/events/Raycaster.h"

namespace ui {

Slider::Slider(const Slider& other)
    : engine::Cloneable<Slider, Selectable>(other),
      DragHandler(other),
      PotentialDragHandler(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      direction(other.direction),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      onValueChanged(other.onValueChanged),
      value_(other.value_) {}

float Slider::Clamp(float v) const {
  // The bounds may be given in either order, so they are sorted before clamping.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = engine::Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float value, bool notify) {
  const float v = Clamp(value);
  if (v == value_) {
    // Redrawn even when the value is unchanged, since the range or direction may have been altered
    // since the last update.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  // An empty range has no meaningful fraction and would divide by zero.
  if (minValue == maxValue) return 0.0f;
  return engine::Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float normalized, bool notify) {
  // With a range of 0 to 10, 0.37 gives 3.7, or 4 with wholeNumbers.
  SetValue(minValue + (maxValue - minValue) * engine::Mathf::Clamp01(normalized), notify);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value into the current range without raising onValueChanged.
  value_ = Clamp(value_);
  UpdateVisuals();
}

// At 0.3, LeftToRight fills anchors 0 to 0.3 and RightToLeft fills 0.7 to 1. The handle's two
// anchors coincide on the axis, at 0.3 or 0.7.
void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const int axis = Axis();
  if (engine::RectTransform* fill = fillRect.Get()) {
    engine::Vec2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
    if (Reversed()) {
      (axis == 0 ? lo.x : lo.y) = 1.0f - n;
    } else {
      (axis == 0 ? hi.x : hi.y) = n;
    }
    if (!(fill->anchorMin == lo)) fill->SetAnchorMin(lo);
    if (!(fill->anchorMax == hi)) fill->SetAnchorMax(hi);
  }
  if (engine::RectTransform* handle = handleRect.Get()) {
    engine::Vec2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
    const float at = Reversed() ? 1.0f - n : n;
    (axis == 0 ? lo.x : lo.y) = at;
    (axis == 0 ? hi.x : hi.y) = at;
    if (!(handle->anchorMin == lo)) handle->SetAnchorMin(lo);
    if (!(handle->anchorMax == hi)) handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEvent& event) {
  // Along the handle's container, else the fill's, else the slider itself.
  engine::RectTransform* area = Rect();
  if (engine::RectTransform* h = handleRect.Get(); h != nullptr && h->GetNode().Parent() != nullptr) {
    area = h->GetNode().Parent()->GetRectTransform();
  } else if (engine::RectTransform* f = fillRect.Get(); f != nullptr && f->GetNode().Parent() != nullptr) {
    area = f->GetNode().Parent()->GetRectTransform();
  }
  if (area == nullptr) return;
  engine::Vec2 local;
  if (!Raycaster::ScreenToLocal(area->LocalToWorldMatrix(), event.position, local)) return;
  const engine::Rect r = RectLayout::LocalRect(*area);
  const int axis = Axis();
  const float size = axis == 0 ? r.width : r.height;
  if (size <= 0.0f) return;
  // Measured from the rectangle's edge, as local zero need not lie there: x = -50 with XMin -100
  // and width 200 gives 0.25, or 0.75 when reversed.
  float n = ((axis == 0 ? local.x - r.XMin() : local.y - r.YMin())) / size;
  n = engine::Mathf::Clamp01(n);
  SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEvent& event) {
  // The base runs first, so selection and the pressed state are in place before value handlers
  // run.
  Selectable::OnPointerDown(event);
  if (IsActive() && IsInteractable()) UpdateDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
  if (IsActive() && IsInteractable()) UpdateDrag(event);
}

}  // namespace ui
