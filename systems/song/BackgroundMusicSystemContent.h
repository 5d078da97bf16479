#pragma once
// The song system's editor field.
#include "platform/engine/core/Ref.h"
#include "systems/song/BackgroundMusicSetting.h"

namespace systems {

struct BackgroundMusicSystemContent {
  engine::Ref<BackgroundMusicSetting> setting;
};

}  // namespace systems
