#pragma once
// The computer-player steering module of a play mode (editor data): a behaviour's weight is the number
// of times it occurs in aiWeight.
#include <vector>

#include "platform/engine/asset/DataAsset.h"
#include "systems/enums/AIType.h"

namespace systems {

class PlayerAIModule : public engine::Cloneable<PlayerAIModule, engine::DataAsset> {
 public:
  using AIType = systems::AIType;

  std::vector<AIType> aiWeight;
};

}  // namespace systems
