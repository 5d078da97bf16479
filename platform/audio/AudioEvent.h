#pragma once
// One change of a source's playback, as the back ends are told of it.
#include <string>

namespace audio {

enum class AudioEventKind { Play, Stop, Pause, End, Seek };

const char* AudioEventKindName(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  long long frame = 0;
  std::string source;  // "<node name>#<instance id>"
  std::string clip;    // empty without a clip
  std::string group;   // "Master" without a group
  double time = 0.0;   // the position after the event
};

}  // namespace audio
