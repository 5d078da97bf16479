#include "gameplay/player/input/UniJoystick.h"

#include <algorithm>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/graphic/Image.h"

namespace gameplay {

void UniJoystick::OnCreate() {
  if (engine::Transform* base = backGround.Get()) backGroundOriginLocalPostion = base->LocalPosition();
}

void UniJoystick::SetDynamicJoystick(bool dynamic) {
  if (dynamic == dynamic_) return;
  dynamic_ = dynamic;
  ConfigJoystick();
}

void UniJoystick::ConfigJoystick() {
  if (!dynamic_) {
    if (engine::Transform* base = backGround.Get()) backGroundOriginLocalPostion = base->LocalPosition();
  }
  // A dynamic stick takes presses anywhere on its area, a fixed one only on its handle.
  if (auto* own = GetComponent<ui::Image>()) own->raycastTarget = dynamic_;
  if (engine::Transform* knob = handle.Get()) {
    if (auto* image = knob->GetNode().GetComponent<ui::Image>()) image->raycastTarget = !dynamic_;
  }
}

void UniJoystick::RestJoystick() {
  if (engine::Transform* base = backGround.Get()) base->SetLocalPosition(backGroundOriginLocalPostion);
  if (engine::Transform* knob = handle.Get()) knob->SetLocalPosition({});
  fingerId = kNoFinger;
}

void UniJoystick::OnPointerDown(ui::PointerEvent& event) {
  if (event.pointerId < -1 || IsDraging()) return;
  fingerId = event.pointerId;
  pointerDownPosition = {event.position.x, event.position.y, 0.0f};
  if (dynamic_) {
    if (engine::Transform* base = backGround.Get()) {
      // The overlay canvas has no camera: screen points are world points at the base's depth.
      pointerDownPosition.z = base->Position().z;
      base->SetPosition(pointerDownPosition);
    }
  }
  OnPointerDownEvent.Invoke(event.position);
}

void UniJoystick::OnDrag(ui::PointerEvent& event) {
  if (event.pointerId != fingerId || !IsDraging()) return;
  const engine::Vec2 offset(event.position.x - pointerDownPosition.x, event.position.y - pointerDownPosition.y);
  const float length = std::clamp(offset.Magnitude(), 0.0f, maxRadius);
  const engine::Vec2 unit = offset.Normalized();
  const float x = (activatedAxis & Horizontal) != 0 ? length * unit.x : 0.0f;
  const float y = (activatedAxis & Vertical) != 0 ? length * unit.y : 0.0f;
  if (engine::Transform* knob = handle.Get()) knob->SetLocalPosition({x, y, 0.0f});
}

void UniJoystick::OnPointerUp(ui::PointerEvent& event) {
  if (event.pointerId != fingerId) return;
  RestJoystick();
  OnPointerUpEvent.Invoke(event.position);
}

void UniJoystick::OnFrame() {
  if (maxRadius <= 0.0f) return;
  const engine::Transform* knob = handle.Get();
  const engine::Vec3 at = knob != nullptr ? knob->LocalPosition() : engine::Vec3();
  direction = engine::Vec2(at.x, at.y) * (1.0f / maxRadius);
  OnValueChanged.Invoke(direction);
}

void UniJoystick::OnDisable() { RestJoystick(); }

}  // namespace gameplay
