#pragma once
// An on-screen stick on the UI event system. A press on its area holds it (a floating stick moves its
// base to the press point), a drag moves the handle up to `radius` from the base; Direction() is the
// handle's offset over the radius, (0, 0) while nothing holds it. While no pointer holds it the handle can
// show a direction that came from another device.
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/events/DragHandler.h"
#include "platform/ui/events/PointerDownHandler.h"
#include "platform/ui/events/PointerUpHandler.h"
#include "platform/ui/events/PotentialDragHandler.h"

namespace engine {
class Engine;
class RectTransform;
}  // namespace engine

namespace joystick {

class VariableJoystick : public engine::Cloneable<VariableJoystick, ui::UiBehaviour>,
                         public ui::PointerDownHandler,
                         public ui::DragHandler,
                         public ui::PointerUpHandler,
                         public ui::PotentialDragHandler {
 public:
  // Handle travel in the base's parent units.
  float radius = 100.0f;
  // The base jumps to where the pointer goes down and returns on release.
  bool floating = true;
  engine::Ref<engine::RectTransform> background;
  engine::Ref<engine::RectTransform> handle;

  engine::Vec2 Direction() const { return direction_; }
  bool IsHeld() const { return pointer_ != kNoPointer; }
  // Shown on the handle while no pointer holds the stick; Direction() stays the stick's own.
  void SetExternalDirection(engine::Vec2 direction);

  // The first enabled stick of the engine, in creation order; null without one.
  static VariableJoystick* FirstEnabled(engine::Engine& engine);
  static VariableJoystick* FirstEnabled();

  void OnPointerDown(ui::PointerEvent& event) override;
  void OnDrag(ui::PointerEvent& event) override;
  void OnPointerUp(ui::PointerEvent& event) override;
  void OnInitializePotentialDrag(ui::PointerEvent& event) override { event.useDragThreshold = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int kNoPointer = -1000000;

  // The screen point in the base's parent space; false when it cannot be mapped.
  bool ToParent(engine::Vec2 screen, engine::Vec2& local) const;
  void ShowHandle(engine::Vec2 direction);
  void Release();

  int pointer_ = kNoPointer;
  engine::Vec2 direction_;
  engine::Vec2 centre_;
  engine::Vec2 baseOrigin_;
  bool baseMoved_ = false;
};

}  // namespace joystick
