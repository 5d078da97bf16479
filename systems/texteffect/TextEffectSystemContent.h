#pragma once
// The text-effect system's editor field: one pooled template per TextEffect, in that order.
#include <vector>

#include "systems/data/AssetRefs.h"
#include "systems/enums/TextEffect.h"

namespace systems {

struct TextEffectSystemContent {
  std::vector<TemplateRef> textEffect;
};

}  // namespace systems
