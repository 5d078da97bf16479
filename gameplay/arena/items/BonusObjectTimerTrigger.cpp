#include "gameplay/arena/items/BonusObjectTimerTrigger.h"

#include "gameplay/arena/ArenaObjectSync.h"
#include "gameplay/arena/items/BombObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/routine/Wait.h"
#include "platform/ui/text/Label.h"
#include "utility/time/GlobalTimer.h"

namespace gameplay {

void BonusObjectTimerTrigger::StartTrigger(float time, int seat, systems::ColorType color, float radius) {
  auto* bomb = dynamic_cast<BombObject*>(bonusObject.Get());
  if (bomb == nullptr) {
    engine::Log::Error("BonusObjectTimerTrigger: the item is not a BombObject", this);
    return;
  }
  bomb->radius = radius;
  routine_.Stop();
  routine_ = StartRoutine(CountDown(time, true, seat, color), this);
  if (ArenaObjectSync* sync = GetComponent<ArenaObjectSync>()) sync->SendCountDown(time);
}

void BonusObjectTimerTrigger::ShowCountDown(float time) {
  routine_.Stop();
  routine_ = StartRoutine(CountDown(time, false, 0, systems::ColorType::NoColor), this);
}

engine::Routine BonusObjectTimerTrigger::CountDown(float time, bool fire, int seat, systems::ColorType color) {
  float timer = time;
  while (timer > 0.0f) {
    timer -= utility::GlobalTimer::deltaTime();
    Show(timer);
    co_await engine::NextFrame{};
  }
  if (!fire) co_return;
  if (BonusObject* item = bonusObject.Get()) item->DoBonus(seat, color);
}

void BonusObjectTimerTrigger::Show(float timer) {
  timeText = std::to_string(static_cast<int>(timer));
  if (ui::Label* text = worldText.Get()) text->SetText(timeText);
  if (ui::Label* text = uiText.Get()) text->SetText(timeText);
}

void BonusObjectTimerTrigger::OnDisable() { routine_.Stop(); }

}  // namespace gameplay
