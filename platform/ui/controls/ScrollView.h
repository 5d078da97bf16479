#pragma once
// A content rectangle moved inside a masked viewport by drags and the wheel. A drag moves the content with
// the pointer from where the drag began (so nothing jumps by the threshold); after it, the content glides
// (inertia, deceleration rate per second) and springs back into bounds (Elastic, in elasticity seconds) or
// is held inside them (Clamped). Motion counts unscaled time.
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vec2.h"
#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/events/BeginDragHandler.h"
#include "platform/ui/events/DragHandler.h"
#include "platform/ui/events/EndDragHandler.h"
#include "platform/ui/events/PotentialDragHandler.h"
#include "platform/ui/events/ScrollHandler.h"

namespace engine {
class RectTransform;
}

namespace ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public engine::Cloneable<ScrollView, UiBehaviour>,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  ScrollView() = default;
  ScrollView(const ScrollView& other);

  engine::Ref<engine::RectTransform> content;
  // The masked view; the scroll view's own rectangle when unset.
  engine::Ref<engine::RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  UiEvent<engine::Vec2> onValueChanged;

  // 0–1 on each axis: (0, 0) shows the content's lower left, (0, 1) its top.
  engine::Vec2 NormalizedPosition();
  void SetNormalizedPosition(engine::Vec2 position);
  engine::Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnAfterFrame() override;

 private:
  engine::RectTransform* View() const;
  void UpdateBounds();
  engine::Vec2 CalculateOffset(engine::Vec2 delta) const;
  void SetContentPosition(engine::Vec2 position);
  bool LocalCursor(const PointerEvent& event, engine::Vec2& local) const;
  void SetNormalized(float value, int axis);

  engine::Rect viewBounds_{};
  engine::Rect contentBounds_{};
  engine::Rect prevViewBounds_{};
  engine::Rect prevContentBounds_{};
  engine::Vec2 prevPosition_{};
  bool hasPrev_ = false;
  engine::Vec2 velocity_{};
  engine::Vec2 pointerStart_{};
  engine::Vec2 contentStart_{};
  bool dragging_ = false;
  bool scrolling_ = false;
};

}  // namespace ui
