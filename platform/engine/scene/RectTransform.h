#pragma once
// A transform with the rectangle values of the UI. Data only here; the UI toolkit does the layout. The
// setters tell it at once; fields written directly are picked up at its next pass.
#include "platform/engine/math/Vec2.h"
#include "platform/engine/scene/Transform.h"

namespace engine {

class RectTransformObserver;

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

  // What the layout last derived for this rectangle, so that it can tell components when the size
  // changes. Its own bookkeeping, not a stored value.
  struct LayoutRecord {
    Vec2 size{};
    Vec2 pivot{};
    Vec3 localPosition{};  // the local position the layout last wrote or read back
    bool known = false;
    bool positionKnown = false;
  };
  LayoutRecord layoutRecord;

  Vec2 AnchoredPosition() const { return {anchoredPosition3D.x, anchoredPosition3D.y}; }
  void SetAnchoredPosition(Vec2 p) {
    anchoredPosition3D.x = p.x;
    anchoredPosition3D.y = p.y;
    NotifyValues();
  }
  void SetAnchoredPosition3D(Vec3 p) {
    anchoredPosition3D = p;
    NotifyValues();
  }
  void SetAnchorMin(Vec2 v) {
    anchorMin = v;
    NotifyValues();
  }
  void SetAnchorMax(Vec2 v) {
    anchorMax = v;
    NotifyValues();
  }
  void SetPivot(Vec2 v) {
    pivot = v;
    NotifyValues();
  }
  void SetSizeDelta(Vec2 v) {
    sizeDelta = v;
    NotifyValues();
  }

  // offsetMin = anchoredPosition − sizeDelta × pivot; offsetMax = anchoredPosition + sizeDelta × (1 − pivot).
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);

  // The layout's write of the local position it derived; not read back into anchoredPosition.
  void SetLayoutLocalPosition(Vec3 local);

  static void SetObserver(RectTransformObserver* observer);
  static RectTransformObserver* Observer();

 protected:
  void OnLocalChanged() override;
  void OnParentChanged(bool worldPositionStays) override;

 private:
  void NotifyValues();

  bool writingLayout_ = false;
};

}  // namespace engine
