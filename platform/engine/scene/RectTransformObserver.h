#pragma once
// What keeps rectangle transforms laid out (the UI toolkit): told when a rectangle's values, its local
// placement or its parent change. One per process; without one, rectangle transforms are data only.
namespace engine {

class RectTransform;

class RectTransformObserver {
 public:
  virtual ~RectTransformObserver() = default;
  // Anchors, pivot, size or anchored position changed through a setter.
  virtual void OnRectValuesChanged(RectTransform& rect) = 0;
  // The local position, rotation or scale was written through the Transform.
  virtual void OnRectLocalChanged(RectTransform& rect) = 0;
  virtual void OnRectParentChanged(RectTransform& rect, bool worldPositionStays) = 0;
};

}  // namespace engine
