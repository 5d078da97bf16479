/*
 * Runs the playback state of one source: a position in seconds and the playing, paused and ended
 * flags, of which at most one is set. The control methods change the flags at once, while playback
 * time passes only in Advance, which the audio step calls. Plays, pauses, stops, seeks and ends go
 * to the current engine's audio system as events, sent after the state has changed, so an event
 * carries the new position.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"

namespace audio {
namespace {

constexpr double kEndTolerance = 1e-9;

long long CurrentFrame() {
  engine::Engine* e = engine::CurrentEngineOrNull();
  return e != nullptr ? e->frameCount : 0;
}

}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other),
      clip_(other.clip_),
      outputGroup_(other.outputGroup_),
      loop_(other.loop_),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::OnCreate() { AudioSystem::Current().Register(*this); }

void AudioSource::OnDisable() {
  // A paused source is stopped too, so UnPause cannot resume it after it is enabled again.
  if (playing_ || paused_) Stop();
}

void AudioSource::OnDestroyed() { AudioSystem::Current().Unregister(*this); }

void AudioSource::SetClip(AudioClip* clip) {
  const bool wasSounding = playing_ || paused_;
  playing_ = false;
  paused_ = false;
  ended_ = false;
  position_ = 0.0;
  // Reported before the clip is swapped, so the event names the clip that was stopped; its time is
  // already 0.
  if (wasSounding) Report(AudioEventKind::Stop);
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
  if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isnan(pitch)) pitch_ = std::max(0.0f, pitch);
}

double AudioSource::Time() const { return clip_ ? position_ : 0.0; }

void AudioSource::SetTime(double seconds) {
  AudioClip* clip = clip_.Get();
  if (clip == nullptr || std::isnan(seconds)) return;
  const double length = clip->Length();
  // A zero length must not reach fmod, which would return NaN. In a 10 s clip, 23 wraps to 3 when
  // looping and clamps to 10 otherwise.
  if (loop_ && length > 0.0) {
    position_ = std::fmod(std::max(0.0, seconds), length);
  } else {
    position_ = std::clamp(seconds, 0.0, length);
  }
  // With the flag cleared, the next Play starts from the sought position instead of rewinding to
  // 0.
  ended_ = false;
  Report(AudioEventKind::Seek);
}

void AudioSource::Play() {
  if (!clip_) {
    engine::Log::Warning("AudioSource.Play: '" + Name() + "' has no clip to play", this);
    return;
  }
  if (!IsActiveAndEnabled()) {
    engine::Log::Warning("AudioSource.Play: '" + Name() + "' is disabled or its node is inactive", this);
    return;
  }
  if (ended_) {
    position_ = 0.0;
    ended_ = false;
  }
  playing_ = true;
  paused_ = false;
  startFrame_ = CurrentFrame();
  Report(AudioEventKind::Play);
}

void AudioSource::Stop() {
  const bool wasSounding = playing_ || paused_;
  playing_ = false;
  paused_ = false;
  ended_ = false;
  position_ = 0.0;
  if (wasSounding) Report(AudioEventKind::Stop);
}

void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
  Report(AudioEventKind::Pause);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
  // A resumed source also sits out the current frame, just as after Play.
  startFrame_ = CurrentFrame();
  Report(AudioEventKind::Play);
}

void AudioSource::Advance(double unscaledDeltaTime, long long frame) {
  if (!playing_ || startFrame_ == frame) return;
  AudioClip* clip = clip_.Get();
  // With the clip gone there is no length to play towards, so the source stops and rewinds without
  // an event.
  if (clip == nullptr) {
    playing_ = false;
    position_ = 0.0;
    return;
  }
  const double length = clip->Length();
  position_ += unscaledDeltaTime * static_cast<double>(pitch_);
  // Frame times summed in double reach a clip's end only to within rounding: 10,800 frames of 1/60 s
  // end a 180 s clip.
  if (position_ < length - kEndTolerance) return;
  // Wrapping keeps the overshoot, so 10.25 s in a 10 s clip becomes 0.25 s and the loop does not
  // drift. A zero-length clip ends even when looping.
  if (loop_ && length > 0.0) {
    position_ = std::fmod(position_, length);
    return;
  }
  // The overshoot is dropped here, so Time and the End event both give exactly the clip's length.
  position_ = length;
  playing_ = false;
  ended_ = true;
  Report(AudioEventKind::End);
}

float AudioSource::Gain() const {
  const AudioMixerGroup* group = outputGroup_.Get();
  return volume_ * (group != nullptr ? group->Gain() : 1.0f) * AudioSystem::Current().ListenerVolume();
}

void AudioSource::Report(AudioEventKind kind) const {
  AudioEvent event;
  event.kind = kind;
  event.frame = CurrentFrame();
  event.source = GetNode().Name() + "#" + std::to_string(GetInstanceID());
  if (const AudioClip* clip = clip_.Get()) event.clip = clip->Name();
  const AudioMixerGroup* group = outputGroup_.Get();
  event.group = group != nullptr ? group->Name() : "Master";
  event.time = Time();
  if (engine::CurrentEngineOrNull() != nullptr) AudioSystem::Current().Report(event);
}

}  // namespace audio
