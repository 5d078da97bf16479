#include "gameplay/arena/SkillObjectSetup.h"

#include "gameplay/arena/dye/DyeHitPlayer.h"
#include "gameplay/arena/dye/DyeScale.h"
#include "gameplay/arena/dye/DyeShoot.h"
#include "gameplay/arena/items/BonusObjectTimerTrigger.h"
#include "platform/engine/scene/Node.h"

namespace gameplay {

void SkillObjectSetup::SetupBomb(engine::Node& node, float intensity, int seat, systems::ColorType colour) {
  if (auto* blob = node.GetComponent<DyeScale>()) {
    blob->SetTargetSize({intensity, intensity, intensity}, kBombDuration, tween::Ease::OutQuint);
    blob->Setup(seat, colour);
  }
  if (auto* hit = node.GetComponentInChildren<DyeHitPlayer>(true)) hit->color = colour;
}

void SkillObjectSetup::SetupTimeBomb(engine::Node& node, float intensity, int seat, systems::ColorType colour) {
  if (auto* timer = node.GetComponent<BonusObjectTimerTrigger>())
    timer->StartTrigger(kTimeBombSeconds, seat, colour, intensity);
}

void SkillObjectSetup::SetupShot(engine::Node& node, engine::Vec3 forward, float intensity, float time, int seat,
                                 systems::ColorType colour) {
  if (auto* hit = node.GetComponentInChildren<DyeHitPlayer>(true)) hit->color = colour;
  if (auto* shot = node.GetComponent<DyeShoot>()) {
    shot->SetDirectionAndSize(forward, {intensity, intensity, intensity}, time);
    shot->Setup(seat, colour);
  }
}

}  // namespace gameplay
