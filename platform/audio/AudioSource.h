#pragma once
// A component that plays one clip at a time; a node may carry several. The audio layer owns its
// position: each frame's audio step advances a playing source by the unscaled frame time x pitch, so
// a source started in frame N reads 0 until frame N + 1. A source that is not looping stops at the
// clip's end and holds the length until the next Play, Stop, seek or clip change.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEvent.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"

namespace audio {

class AudioSource : public engine::Cloneable<AudioSource, engine::Behaviour> {
 public:
  AudioSource() = default;
  // Copies the settings, not the playback.
  AudioSource(const AudioSource& other);

  AudioClip* Clip() const { return clip_.Get(); }
  // Even the same clip: stops the source at position 0.
  void SetClip(AudioClip* clip);
  // None: straight to the master.
  AudioMixerGroup* OutputGroup() const { return outputGroup_.Get(); }
  void SetOutputGroup(AudioMixerGroup* group) { outputGroup_ = group; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // 0 to 1.
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // 0 or more; scales how fast the position advances.
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);

  // Seconds; 0 without a clip.
  double Time() const;
  // Seeks, clamped to [0, length], or wrapped when looping.
  void SetTime(double seconds);

  // From the current position, or from 0 after a non-looping clip's end. Without a clip, or while
  // the source is disabled or its node inactive, it warns and does nothing.
  void Play();
  // Back to 0.
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return playing_; }

  // The audio step: moves a playing source on by dt x pitch. Sources started in `frame` wait.
  void Advance(double unscaledDeltaTime, long long frame);
  // Whether this frame's advance moved it (it sounded during the frame).
  bool Sounding(long long frame) const { return playing_ && startFrame_ != frame; }
  // Source volume x group chain x listener.
  float Gain() const;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  void Report(AudioEventKind kind) const;

  engine::Ref<AudioClip> clip_;
  engine::Ref<AudioMixerGroup> outputGroup_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;

  double position_ = 0.0;
  bool playing_ = false;
  bool paused_ = false;
  bool ended_ = false;
  long long startFrame_ = -1;
};

}  // namespace audio
