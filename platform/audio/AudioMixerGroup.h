#pragma once
// One group of a mixer: a volume in dB, under a parent (none for the master). Owned by its mixer;
// handles to it read null once the mixer is gone.
#include <string>

#include "platform/engine/core/Object.h"

namespace audio {

class AudioMixerGroup : public engine::Object {
 public:
  static constexpr float kMinDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  AudioMixerGroup(std::string name, AudioMixerGroup* parent) : Object(std::move(name)), parent_(parent) {}

  AudioMixerGroup* Parent() const { return parent_; }
  float VolumeDb() const { return volumeDb_; }
  // Clamped to [-80, 20].
  void SetVolumeDb(float db);

  // 10^(dB / 20), 0 at -80 dB, times the gains of every ancestor.
  float Gain() const;
  static float DbToGain(float db);

 private:
  AudioMixerGroup* parent_;
  float volumeDb_ = 0.0f;
};

}  // namespace audio
