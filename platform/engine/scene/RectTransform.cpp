#include "platform/engine/scene/RectTransform.h"

namespace engine {

Vec2 RectTransform::OffsetMin() const {
  const Vec2 p = AnchoredPosition();
  return {p.x - sizeDelta.x * pivot.x, p.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
  const Vec2 p = AnchoredPosition();
  return {p.x + sizeDelta.x * (1.0f - pivot.x), p.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 value) {
  const Vec2 current = OffsetMin();
  const Vec2 d{value.x - current.x, value.y - current.y};
  sizeDelta = {sizeDelta.x - d.x, sizeDelta.y - d.y};
  SetAnchoredPosition({anchoredPosition3D.x + d.x * (1.0f - pivot.x), anchoredPosition3D.y + d.y * (1.0f - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 value) {
  const Vec2 current = OffsetMax();
  const Vec2 d{value.x - current.x, value.y - current.y};
  sizeDelta = {sizeDelta.x + d.x, sizeDelta.y + d.y};
  SetAnchoredPosition({anchoredPosition3D.x + d.x * pivot.x, anchoredPosition3D.y + d.y * pivot.y});
}

}  // namespace engine
