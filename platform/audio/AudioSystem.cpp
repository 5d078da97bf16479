/*
 * Keeps one audio state per engine and runs its audio step. Sources register on creation and are
 * held by reference, in order, so one that has gone reads null and is skipped. Update turns the
 * sounding sources into voices, advances them and passes the voices to the back end, while source
 * events go straight through Report.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/loop/EngineLocal.h"

namespace audio {
namespace {

const engine::EngineLocal<AudioSystem> systems;

}  // namespace

AudioSystem& AudioSystem::Current() { return systems.Get(); }

AudioSystem& AudioSystem::Of(engine::Engine& engine) { return systems.Get(engine); }

void AudioSystem::SetListenerVolume(float volume) {
  if (!std::isnan(volume)) listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Register(AudioSource& source) {
  engine::Ref<AudioSource> ref(&source);
  if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(std::move(ref));
}

void AudioSystem::Unregister(AudioSource& source) {
  // Also sweeps out references whose source is already gone.
  std::erase_if(sources_, [&source](const engine::Ref<AudioSource>& r) { return r.Get() == &source || !r; });
}

std::vector<AudioSource*> AudioSystem::Sources() const {
  std::vector<AudioSource*> out;
  for (const auto& r : sources_) {
    if (AudioSource* s = r.Get()) out.push_back(s);
  }
  return out;
}

void AudioSystem::Update(double unscaledDeltaTime, long long frame) {
  voices_.clear();
  for (const auto& r : sources_) {
    AudioSource* s = r.Get();
    if (s == nullptr || !s->Sounding(frame)) continue;
    if (backend_ != nullptr && s->Clip() != nullptr) {
      // The voice is taken before Advance, because its start must be the position at the beginning
      // of the block and Advance may wrap or end the source.
      voices_.push_back({s->Clip(), s->Time(), static_cast<double>(s->Pitch()), s->Loop(), s->Gain()});
    }
    s->Advance(unscaledDeltaTime, frame);
  }
  // Called even with no voices, so the back end still learns how much time has passed.
  if (backend_ != nullptr) backend_->Render(unscaledDeltaTime, voices_);
}

void AudioSystem::Report(const AudioEvent& event) {
  if (backend_ != nullptr) backend_->OnSourceEvent(event);
}

}  // namespace audio
