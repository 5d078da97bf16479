#pragma once
// The mixer of the audio player, "SimpleAudio/Mixer": a master over "Music", "LobbyMusic", "Sfx" and
// "Voice" at 0 dB, each volume exposed under its group's name.
#include "platform/audio/AudioMixer.h"

namespace content {

class SimpleAudioMixerAsset {
 public:
  // A new mixer on the current engine, not registered.
  static audio::AudioMixer* Make();
  // Makes it and registers it under its name on the current engine.
  static audio::AudioMixer* Register();
};

}  // namespace content
