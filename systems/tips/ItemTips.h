#pragma once
// One tip or tutorial step: a picture, an optional video, and the localisation term of its text.
#include <string>

#include "systems/data/AssetRefs.h"

namespace systems {

struct ItemTips {
  SpriteRef Icon;
  VideoClipRef videoClip;
  std::string term;
};

}  // namespace systems
