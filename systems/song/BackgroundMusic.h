#pragma once
// One song (editor data). cleanUpTiming is derived at load: cleanUpTiming1, cleanUpTiming2 and
// bridgeEndTimeCode sorted ascending.
#include <cstdint>
#include <string>
#include <vector>

#include "systems/data/AssetRefs.h"

namespace systems {

struct BackgroundMusic {
  std::string id;
  AudioClipRef song;
  SpriteRef cover;
  std::string binFileName;  // editor-side, not read at run time
  std::string author;
  std::string title;
  float bpm = 0.0f;
  std::int32_t requireCoin = 0;
  bool directUnlock = false;
  float endingTimeCode = 0.0f;
  float bridgeEndTimeCode = 0.0f;
  float cleanUpTiming1 = 0.0f;
  float cleanUpTiming2 = 0.0f;
  std::vector<float> cleanUpTiming;

  // The clean-up time code at `index`; -1 outside the list.
  float GetNextCleanUpTime(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= cleanUpTiming.size()) return -1.0f;
    return cleanUpTiming[static_cast<std::size_t>(index)];
  }
};

}  // namespace systems
