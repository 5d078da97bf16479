#include "gameplay/arena/zones/PlayerJumpTrigger.h"

#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/zones/TriggerSender.h"
#include "gameplay/player/PlayerController.h"

namespace gameplay {

void PlayerJumpTrigger::OnObjectEnter(TriggerSender& sender) {
  if (!sender.CompareTag(TagDefine::Player)) return;
  if (PlayerController* player = sender.GetComponent<PlayerController>()) player->Jump();
}

}  // namespace gameplay
