#pragma once
// One character body with the effects shown on it per colour.
#include <vector>

#include "systems/data/AssetRefs.h"

namespace systems {

struct BodyData {
  TemplateRef body;
  std::vector<TemplateRef> loopEffectsYellow;
  std::vector<TemplateRef> loopEffectsBlue;
  std::vector<TemplateRef> loopEffectsGreen;
  std::vector<TemplateRef> loopEffectsPink;
  std::vector<TemplateRef> loopEffectsPurple;
};

}  // namespace systems
