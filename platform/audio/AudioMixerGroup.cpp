/*
 * Stores a group's volume in dB and turns it into a linear factor, multiplied along the parent
 * chain up to the master.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace audio {

void AudioMixerGroup::SetVolumeDb(float db) {
  if (std::isnan(db)) return;
  volumeDb_ = std::clamp(db, kMinDb, kMaxDb);
}

float AudioMixerGroup::DbToGain(float db) {
  // The negated test also sends NaN to 0. Above the floor, -20 dB gives 0.1.
  if (!(db > kMinDb)) return 0.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(db) / 20.0));
}

float AudioMixerGroup::Gain() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* g = this; g != nullptr; g = g->parent_) gain *= DbToGain(g->volumeDb_);
  return gain;
}

}  // namespace audio
