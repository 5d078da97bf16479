#pragma once
// The players' four synthesised sound effects: the jump (a rising chirp), the fly-out (a falling
// whoosh), the giant (a low rising swell) and its end (a falling blip). Pure functions of the frame.
#include <string>

#include "platform/audio/AudioClip.h"

namespace content {

class PlayerSounds {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr const char* kJump = "player/Jump";
  static constexpr const char* kFlyOut = "player/FlyOut";
  static constexpr const char* kGiant = "player/Giant";
  static constexpr const char* kGiantEnd = "player/GiantEnd";

  // The clip of that name, made and registered on the current engine on first ask; null for another name.
  static audio::AudioClip* Get(const std::string& name);
};

}  // namespace content
