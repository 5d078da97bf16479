#pragma once
// The device-free mixer: renders voices into interleaved stereo at an output rate, with linear
// resampling for pitch and clip rate, mono sent to both channels, each voice scaled by its gain, and
// a hard clip at +-1. Pure apart from its reused scratch buffer.
#include <span>
#include <vector>

#include "platform/audio/MixVoice.h"

namespace audio {

class AudioMixRenderer {
 public:
  // Overwrites `out` (frames x 2 floats).
  void Render(std::span<const MixVoice> voices, int outputRate, std::span<float> out);

 private:
  void AddVoice(const MixVoice& voice, int outputRate, std::span<float> out);

  std::vector<float> scratch_;
};

}  // namespace audio
