#include "gameplay/arena/dye/DyeHitPlayer.h"

#include "gameplay/arena/TagDefine.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/Collider.h"

namespace gameplay {

void DyeHitPlayer::OnTriggerBegin(physics::Collider& other) {
  engine::Node& node = other.GetNode();
  if (!node.CompareTag(TagDefine::Player)) return;
  PlayerController* player = node.GetComponent<PlayerController>();
  if (player != nullptr && player->IsServer()) player->FlyThePlayer(color);
}

}  // namespace gameplay
