#pragma once
// The knock-out: launched up, parked far away once out of the arena camera's view, then dropped back
// over the start spot after a count-down. Every copy plays it; only the owner's copy sends commands.
#include "gameplay/player/PlayerPart.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/routine/Task.h"

namespace engine {
class Node;
}

namespace ui {
class Label;
}

namespace gameplay {

class PlayerKnockOut : public PlayerPart {
 public:
  // A player kept in view parks this long after the launch anyway.
  static constexpr double kLongestFlight = 4.0;

  explicit PlayerKnockOut(PlayerController& player) : PlayerPart(player) {}
  PlayerKnockOut(const PlayerKnockOut&) = default;

  void StartFly();
  engine::Vec3 RevertPosition() const;
  // The revert zone: made kinematic, placed at the revert position, released by the owner after 2 s.
  void RevertToPlayGround();
  engine::Routine RevertToPlayGround(float delayTime);
  // The died effect rides on the main camera; when it sits low on the screen it turns by `turn`
  // degrees away from the screen's middle.
  static void FollowCamera(engine::Node& effect, float turn);

 private:
  void PlaceAt(engine::Vec3 position);
  // The count-down page's number, popped in large and shrinking.
  static void ShowCount(ui::Label& label, int number);
  engine::Routine FlyRoutine();
};

}  // namespace gameplay
