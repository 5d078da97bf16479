#pragma once
// A jump pad: a player entering it jumps.
#include "gameplay/arena/zones/TriggerableBase.h"

namespace gameplay {

class PlayerJumpTrigger : public engine::Cloneable<PlayerJumpTrigger, TriggerableBase> {
 public:
  void OnObjectEnter(TriggerSender& sender) override;
};

}  // namespace gameplay
