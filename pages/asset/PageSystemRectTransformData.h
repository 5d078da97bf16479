#pragma once
// A rectangle transform's stored values, with the offsets derived as for coinciding anchors.
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"

namespace pages {

struct PageSystemRectTransformData {
  engine::Vec3 localScale{1.0f, 1.0f, 1.0f};
  engine::Vec3 localEulerAngles{};
  engine::Vec3 anchoredPosition{};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 sizeDelta{100.0f, 100.0f};
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};

  engine::Vec2 anchoredPosition2D() const { return {anchoredPosition.x, anchoredPosition.y}; }
  engine::Vec2 offsetMin() const;
  engine::Vec2 offsetMax() const;
  void SetOffsetMin(engine::Vec2 value);
  void SetOffsetMax(engine::Vec2 value);
};

}  // namespace pages
