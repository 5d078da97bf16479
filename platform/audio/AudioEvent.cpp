/*
 * Turns a playback event kind into a fixed lower-case word.
 */
#include "platform/audio/AudioEvent.h"

namespace audio {

const char* AudioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play:
      return "play";
    case AudioEventKind::Stop:
      return "stop";
    case AudioEventKind::Pause:
      return "pause";
    case AudioEventKind::End:
      return "end";
    case AudioEventKind::Seek:
      return "seek";
  }
  // Reached only by a value outside the five enumerators.
  return "unknown";
}

}  // namespace audio
