#pragma once
// The player's side of the match steps: set-up from the host's information, lobby parking, stand-by on
// the start circle, the drop, and the float home during a clean-up.
#include "gameplay/player/PlayerPart.h"
#include "platform/engine/math/Vec3.h"
#include "systems/enums/ColorType.h"

namespace gameplay {

class PlayerMatchSteps : public PlayerPart {
 public:
  static constexpr float kStandByHeight = 50.0f;
  static constexpr float kDropHeight = 40.0f;

  explicit PlayerMatchSteps(PlayerController& player) : PlayerPart(player) {}
  PlayerMatchSteps(const PlayerMatchSteps&) = default;

  static engine::Vec3 LobbySpot(int seat);

  void SetupPlayer();
  void PlayerInLobby();
  void PlayerStandBy();
  void FallThePlayer(float delay);
  void CleanUpStart();
  void CleanUpEnd();
  int GetIndexInTeam(systems::ColorType color) const;

  // The name and star labels, and the player's marking colour on the "You" label, arrows and indicator.
  void ShowLabels();
  // Moves the body and its node and tells the position sync that this is a jump, not a move.
  void PlaceAt(engine::Vec3 position);
};

}  // namespace gameplay
