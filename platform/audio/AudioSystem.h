#pragma once
// The audio state of one engine: its sources, the listener volume and the back end the audio module
// installed. The module runs Update once per frame in the early update, after the time step and before
// physics.
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioEvent.h"
#include "platform/audio/MixVoice.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace audio {

class AudioSource;

class AudioSystem {
 public:
  static AudioSystem& Current();
  static AudioSystem& Of(engine::Engine& engine);

  float ListenerVolume() const { return listenerVolume_; }
  // Clamped to [0, 1].
  void SetListenerVolume(float volume);

  // Not owned; null when no module is installed (positions then stand still).
  void SetBackend(AudioBackend* backend) { backend_ = backend; }
  AudioBackend* Backend() const { return backend_; }

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  // Live sources in creation order.
  std::vector<AudioSource*> Sources() const;

  // Advances every playing source and hands the frame's voices to the back end.
  void Update(double unscaledDeltaTime, long long frame);
  void Report(const AudioEvent& event);

 private:
  float listenerVolume_ = 1.0f;
  AudioBackend* backend_ = nullptr;
  std::vector<engine::Ref<AudioSource>> sources_;
  std::vector<MixVoice> voices_;  // reused every frame
};

}  // namespace audio
