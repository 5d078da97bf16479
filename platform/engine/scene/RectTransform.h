#pragma once
// A transform with the rectangle values of the UI. Data only here; the UI toolkit does the layout.
#include "platform/engine/math/Vec2.h"
#include "platform/engine/scene/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  RectTransform() = default;
  std::unique_ptr<Object> CloneObject() const override { return std::make_unique<RectTransform>(*this); }
  RectTransform(const RectTransform&) = default;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec3 anchoredPosition3D{};
  Vec2 sizeDelta{100.0f, 100.0f};

  Vec2 AnchoredPosition() const { return {anchoredPosition3D.x, anchoredPosition3D.y}; }
  void SetAnchoredPosition(Vec2 p) {
    anchoredPosition3D.x = p.x;
    anchoredPosition3D.y = p.y;
  }

  // offsetMin = anchoredPosition − sizeDelta × pivot; offsetMax = anchoredPosition + sizeDelta × (1 − pivot).
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
};

}  // namespace engine
