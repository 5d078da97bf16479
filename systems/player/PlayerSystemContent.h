#pragma once
// The player system's editor fields, as content loads them; the player system copies them in.
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "systems/data/AssetRefs.h"
#include "systems/player/CharacterSkinData.h"
#include "systems/player/PlayModeData.h"

namespace systems {

struct PlayerSystemContent {
  TemplateRef CameraTemplate;
  engine::Ref<CharacterSkinData> characterSkinData;
  // Computer-player names.
  std::vector<std::string> names;
  std::vector<SpriteRef> flagIcon;  // not read by the game
  std::vector<PlayModeData> playMode;
};

}  // namespace systems
