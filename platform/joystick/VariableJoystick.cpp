#include "platform/joystick/VariableJoystick.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/EnabledInstances.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/events/Raycaster.h"

namespace joystick {
namespace {

engine::EnabledInstances<VariableJoystick> enabledSticks;

engine::Vec2 ClampLength(engine::Vec2 v, float most) {
  const float length = v.Magnitude();
  return length > most && length > 0.0f ? v * (most / length) : v;
}

}  // namespace

VariableJoystick* VariableJoystick::FirstEnabled(engine::Engine& engine) { return enabledSticks.First(engine); }

VariableJoystick* VariableJoystick::FirstEnabled() {
  engine::Engine* engine = engine::CurrentEngineOrNull();
  return engine != nullptr ? FirstEnabled(*engine) : nullptr;
}

void VariableJoystick::OnEnable() { enabledSticks.Add(*this); }

void VariableJoystick::OnDisable() {
  Release();
  enabledSticks.Remove(*this);
}

bool VariableJoystick::ToParent(engine::Vec2 screen, engine::Vec2& local) const {
  const engine::RectTransform* base = background.Get() != nullptr ? background.Get() : Rect();
  if (base == nullptr) return false;
  const engine::Node* parent = base->GetNode().Parent();
  if (parent == nullptr) {
    local = screen;
    return true;
  }
  return ui::Raycaster::ScreenToLocal(parent->GetTransform().LocalToWorldMatrix(), screen, local);
}

void VariableJoystick::OnPointerDown(ui::PointerEvent& event) {
  if (IsHeld() || !IsActive()) return;
  engine::Vec2 press;
  if (!ToParent(event.position, press)) return;
  pointer_ = event.pointerId;
  engine::RectTransform* base = background.Get() != nullptr ? background.Get() : Rect();
  // The base's centre in its parent's space (its pivot's place plus the rectangle's centre).
  const engine::Vec3 at = base->LocalPosition();
  centre_ = engine::Vec2(at.x, at.y) + ui::RectLayout::LocalRect(*base).Center();
  if (floating && background.Get() != nullptr) {
    baseOrigin_ = base->AnchoredPosition();
    baseMoved_ = true;
    base->SetAnchoredPosition(baseOrigin_ + (press - centre_));
    centre_ = press;
  } else if (floating) {
    centre_ = press;
  }
  OnDrag(event);
}

void VariableJoystick::OnDrag(ui::PointerEvent& event) {
  if (event.pointerId != pointer_ || !IsHeld() || radius <= 0.0f) return;
  engine::Vec2 at;
  if (!ToParent(event.position, at)) return;
  direction_ = ClampLength((at - centre_) * (1.0f / radius), 1.0f);
  ShowHandle(direction_);
}

void VariableJoystick::OnPointerUp(ui::PointerEvent& event) {
  if (event.pointerId == pointer_) Release();
}

void VariableJoystick::SetExternalDirection(engine::Vec2 direction) {
  if (!IsHeld()) ShowHandle(ClampLength(direction, 1.0f));
}

void VariableJoystick::ShowHandle(engine::Vec2 direction) {
  if (engine::RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(direction * radius);
}

void VariableJoystick::Release() {
  pointer_ = kNoPointer;
  direction_ = {};
  ShowHandle({});
  if (baseMoved_) {
    if (engine::RectTransform* base = background.Get()) base->SetAnchoredPosition(baseOrigin_);
    baseMoved_ = false;
  }
}

}  // namespace joystick
