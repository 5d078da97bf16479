#pragma once
// The game's own on-screen stick: a press takes it (a dynamic stick moves its base under the finger), a
// drag moves the handle up to `maxRadius` along the active axes, and each frame `direction` is the
// handle's offset over the radius. One pointer holds it at a time; releasing it or disabling the stick
// puts it back. The pages register it for lookup by type.
#include <climits>
#include <cstdint>

#include "pages/element/IViewElementInjectable.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/ui/controls/UiEvent.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/events/DragHandler.h"
#include "platform/ui/events/PointerDownHandler.h"
#include "platform/ui/events/PointerUpHandler.h"
#include "platform/ui/events/PotentialDragHandler.h"

namespace engine {
class Transform;
}

namespace gameplay {

class UniJoystick : public engine::Cloneable<UniJoystick, ui::UiBehaviour>,
                    public pages::IViewElementInjectable,
                    public ui::PointerDownHandler,
                    public ui::DragHandler,
                    public ui::PointerUpHandler,
                    public ui::PotentialDragHandler {
 public:
  enum Direction : std::int32_t { Horizontal = 1, Vertical = 2 };
  static constexpr std::int32_t kNoFinger = INT_MIN;

  float maxRadius = 100.0f;
  std::int32_t activatedAxis = -1;
  engine::Ref<engine::Transform> handle;
  engine::Ref<engine::Transform> backGround;
  ui::UiEvent<engine::Vec2> OnValueChanged;
  ui::UiEvent<engine::Vec2> OnPointerDownEvent;
  ui::UiEvent<engine::Vec2> OnPointerUpEvent;
  engine::Vec2 direction;
  engine::Vec3 backGroundOriginLocalPostion;
  engine::Vec3 pointerDownPosition;
  std::int32_t fingerId = kNoFinger;

  bool IsDraging() const { return fingerId != kNoFinger; }
  bool DynamicJoystick() const { return dynamic_; }
  void SetDynamicJoystick(bool dynamic);
  void ConfigJoystick();
  void RestJoystick();

  void OnPointerDown(ui::PointerEvent& event) override;
  void OnDrag(ui::PointerEvent& event) override;
  void OnPointerUp(ui::PointerEvent& event) override;
  void OnInitializePotentialDrag(ui::PointerEvent& event) override { event.useDragThreshold = false; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  bool dynamic_ = true;
};

}  // namespace gameplay
