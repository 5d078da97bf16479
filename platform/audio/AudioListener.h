#pragma once
// The current engine's listener: one global volume in [0, 1] over every source.
namespace audio {

class AudioListener {
 public:
  static float Volume();
  static void SetVolume(float volume);
};

}  // namespace audio
