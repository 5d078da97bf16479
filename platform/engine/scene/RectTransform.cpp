/*
 * Converts between the stored rectangle values and offsets, and passes changes to the one
 * observer. Notifications go out only when an observer is set and the transform has an engine.
 */
#include "platform/engine/scene/RectTransform.h"

#include "platform/engine/scene/RectTransformObserver.h"

namespace engine {
namespace {

RectTransformObserver* observer = nullptr;

}  // namespace

void RectTransform::SetObserver(RectTransformObserver* value) { observer = value; }
RectTransformObserver* RectTransform::Observer() { return observer; }

Vec2 RectTransform::OffsetMin() const {
  const Vec2 p = AnchoredPosition();
  return {p.x - sizeDelta.x * pivot.x, p.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
  const Vec2 p = AnchoredPosition();
  return {p.x + sizeDelta.x * (1.0f - pivot.x), p.y + sizeDelta.y * (1.0f - pivot.y)};
}

// Moves the lower corner and keeps the upper one. With position 0, size 100 and pivot 0.5, setting
// -30 over -50 gives d = 20, size 80 and position 10, so OffsetMax stays 50.
void RectTransform::SetOffsetMin(Vec2 value) {
  const Vec2 current = OffsetMin();
  const Vec2 d{value.x - current.x, value.y - current.y};
  sizeDelta = {sizeDelta.x - d.x, sizeDelta.y - d.y};
  // Comes last, so the observer is notified once, with size and position both in place.
  SetAnchoredPosition({anchoredPosition3D.x + d.x * (1.0f - pivot.x), anchoredPosition3D.y + d.y * (1.0f - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 value) {
  const Vec2 current = OffsetMax();
  const Vec2 d{value.x - current.x, value.y - current.y};
  sizeDelta = {sizeDelta.x + d.x, sizeDelta.y + d.y};
  SetAnchoredPosition({anchoredPosition3D.x + d.x * pivot.x, anchoredPosition3D.y + d.y * pivot.y});
}

// The flag keeps OnLocalChanged from reporting the layout's own write back to it; the change stamp
// still moves.
void RectTransform::SetLayoutLocalPosition(Vec3 local) {
  writingLayout_ = true;
  SetLocalPosition(local);
  writingLayout_ = false;
}

void RectTransform::NotifyValues() {
  if (observer != nullptr && OwnerEngine() != nullptr) observer->OnRectValuesChanged(*this);
}

void RectTransform::OnLocalChanged() {
  if (!writingLayout_ && observer != nullptr && OwnerEngine() != nullptr) observer->OnRectLocalChanged(*this);
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
  if (observer != nullptr && OwnerEngine() != nullptr) observer->OnRectParentChanged(*this, worldPositionStays);
}

}  // namespace engine
