#pragma once
// The mixer of the audio player, "SimpleAudio/Mixer": a master over "Music", "LobbyMusic", "Sfx" and
// "Voice" at 0 dB, each volume exposed under its group's name.
#include "content/load/ContentErrors.h"
#include "platform/audio/AudioMixer.h"

namespace content {

class SimpleAudioMixerAsset {
 public:
  // A new mixer on the current engine, not registered.
  static audio::AudioMixer* Make();
  // Makes it and registers it under its name on the current engine.
  static audio::AudioMixer* Register();
  // Content loads only onto an engine that carries this mixer: one error line for each missing piece
  // (the asset, a group under the master, a parameter naming its group). Volumes are not checked: the
  // stored mute flags move them.
  static void Check(ContentErrors& errors);
};

}  // namespace content
