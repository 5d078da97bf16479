/*
 * Owns the audio back end and lends it to the engine's audio system as a raw pointer from
 * registration until shutdown, driving that system once per early update in between. A missing
 * back end is replaced by the null one.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/loop/Engine.h"

namespace audio {

AudioModule::AudioModule(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

std::unique_ptr<AudioModule> AudioModule::Create(bool wantDevice, const std::string& driver) {
  std::unique_ptr<AudioBackend> backend;
  if (wantDevice) backend = SdlAudioBackend::Open(driver);
  return std::make_unique<AudioModule>(std::move(backend));
}

void AudioModule::OnRegistered(engine::Engine& engine) {
  engine_ = &engine;
  AudioSystem::Of(engine).SetBackend(backend_.get());
}

void AudioModule::OnEarlyUpdate() {
  if (engine_ != nullptr) AudioSystem::Of(*engine_).Update(engine_->unscaledDeltaTime, engine_->frameCount);
}

void AudioModule::OnShutdown() {
  // The system's pointer must be cleared before the back end is destroyed, or it would dangle.
  if (engine_ != nullptr) AudioSystem::Of(*engine_).SetBackend(nullptr);
  backend_.reset();
}

}  // namespace audio
