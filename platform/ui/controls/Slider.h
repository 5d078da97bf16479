#pragma once
// A value between min and max set by pressing or dragging along the control (no drag threshold); its
// fill and handle rectangles follow the value.
#include "platform/engine/core/Ref.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/events/DragHandler.h"
#include "platform/ui/events/PotentialDragHandler.h"

namespace engine {
class RectTransform;
}

namespace ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public engine::Cloneable<Slider, Selectable>, public DragHandler, public PotentialDragHandler {
 public:
  Slider() = default;
  Slider(const Slider& other);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  engine::Ref<engine::RectTransform> fillRect;
  engine::Ref<engine::RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped to [min, max], rounded with wholeNumbers; raises onValueChanged when it changes and notify.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized, bool notify = true);

  void OnPointerDown(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnInitializePotentialDrag(PointerEvent& event) override { event.useDragThreshold = false; }

 protected:
  void OnEnable() override;

 private:
  void UpdateVisuals();
  void UpdateDrag(const PointerEvent& event);
  float Clamp(float v) const;
  int Axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
  bool Reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

  float value_ = 0.0f;
};

}  // namespace ui
