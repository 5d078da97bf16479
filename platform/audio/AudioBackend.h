#pragma once
// Where the mix goes. The audio system advances the positions; a back end is told of every source
// event and gets, once per frame, the voices that sounded and the frame's unscaled time.
#include <span>

#include "platform/audio/AudioEvent.h"
#include "platform/audio/MixVoice.h"

namespace audio {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual void OnSourceEvent(const AudioEvent& /*event*/) {}
  // `voices` start where each source was before this frame's advance.
  virtual void Render(double unscaledDeltaTime, std::span<const MixVoice> voices) = 0;
};

}  // namespace audio
