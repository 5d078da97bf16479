#include "pages/asset/PageSystemRectTransformData.h"

namespace pages {

engine::Vec2 PageSystemRectTransformData::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

engine::Vec2 PageSystemRectTransformData::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x), anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)};
}

void PageSystemRectTransformData::SetOffsetMin(engine::Vec2 value) {
  const engine::Vec2 current = offsetMin();
  const engine::Vec2 d{value.x - current.x, value.y - current.y};
  sizeDelta = {sizeDelta.x - d.x, sizeDelta.y - d.y};
  anchoredPosition.x += d.x * (1.0f - pivot.x);
  anchoredPosition.y += d.y * (1.0f - pivot.y);
}

void PageSystemRectTransformData::SetOffsetMax(engine::Vec2 value) {
  const engine::Vec2 current = offsetMax();
  const engine::Vec2 d{value.x - current.x, value.y - current.y};
  sizeDelta = {sizeDelta.x + d.x, sizeDelta.y + d.y};
  anchoredPosition.x += d.x * pivot.x;
  anchoredPosition.y += d.y * pivot.y;
}

}  // namespace pages
