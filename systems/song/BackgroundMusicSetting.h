#pragma once
// The song table (editor data).
#include <vector>

#include "platform/engine/asset/DataAsset.h"
#include "systems/song/BackgroundMusic.h"

namespace systems {

class BackgroundMusicSetting : public engine::Cloneable<BackgroundMusicSetting, engine::DataAsset> {
 public:
  std::vector<BackgroundMusic> backgroundMusics;
};

}  // namespace systems
