#pragma once
// The audio controller's editor field: the lobby music.
#include "systems/data/AssetRefs.h"

namespace systems {

struct AudioControllerContent {
  AudioClipRef defaultClip;
};

}  // namespace systems
