#pragma once
// Makes a bomb item a timed bomb: the host counts down, showing the whole seconds left, and at 0 runs the
// item's effect in the dropper's colour. Guests show the same numbers from the host's call.
#include <string>

#include "gameplay/arena/items/BonusObjectTriggerBase.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Task.h"
#include "systems/enums/ColorType.h"

namespace ui {
class Label;
}

namespace gameplay {

class BonusObjectTimerTrigger : public engine::Cloneable<BonusObjectTimerTrigger, BonusObjectTriggerBase> {
 public:
  BonusObjectTimerTrigger() = default;
  BonusObjectTimerTrigger(const BonusObjectTimerTrigger& other)
      : Cloneable(other), worldText(other.worldText), uiText(other.uiText) {}

  engine::Ref<ui::Label> worldText;
  engine::Ref<ui::Label> uiText;
  std::string timeText;  // the last text shown

  // Host: the bomb's radius, the count-down here and on the guests, then the item's effect.
  void StartTrigger(float time, int seat, systems::ColorType color, float radius);
  // The numbers only (a guest's copy).
  void ShowCountDown(float time);
  bool Counting() const { return routine_.Running(); }

 protected:
  void OnDisable() override;

 private:
  engine::Routine CountDown(float time, bool fire, int seat, systems::ColorType color);
  void Show(float timer);
  engine::RoutineHandle routine_;
};

}  // namespace gameplay
