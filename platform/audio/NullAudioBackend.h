#pragma once
// Renders nothing (clips are never read, so generators are never called). It keeps the source events
// for tests and writes each as a debug line.
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace audio {

class NullAudioBackend : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }
  void OnSourceEvent(const AudioEvent& event) override;
  void Render(double /*unscaledDeltaTime*/, std::span<const MixVoice> /*voices*/) override {}

  const std::vector<AudioEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

 private:
  std::vector<AudioEvent> events_;
};

}  // namespace audio
