#pragma once
// The game's audio facade, a scene-component game system: every call goes to the one SimpleAudio, and
// the clips that sound players send are played on the sound-effect output.
#include "framework/ComponentLifeCycle.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/ScopedConnection.h"
#include "systems/audio/AudioControllerContent.h"
#include "systems/data/AssetRefs.h"
#include "utility/audio/SimpleAudio.h"

namespace systems {

class AudioController : public engine::Cloneable<AudioController, framework::ComponentLifeCycle> {
 public:
  using AudioOutput = utility::SimpleAudio::AudioOutput;

  AudioController() = default;
  // Copies the editor data only; the copy subscribes at its own Init.
  AudioController(const AudioController& other) : Cloneable(other), defaultClip(other.defaultClip) {}

  void SetContent(const AudioControllerContent& content) { defaultClip = content.defaultClip; }

  // Editor data: the lobby music.
  AudioClipRef defaultClip;

  // Subscribes to the sound players' clips for as long as this controller lives.
  void Init() override;
  void OnEnterLobby() override {}

  void PlayMusic(audio::AudioClip* clip);
  // From 10 s in.
  void PlayMusicPreview(audio::AudioClip* clip);
  void StopMusic();
  void PlayLobbyMusic();
  void StopLobbyMusic();
  bool IsMusicPlaying() const;
  bool IsMusicPlaying(const audio::AudioClip* clip) const;
  // Play time over clip length; 0 without a clip.
  float GetMusicProgress() const;
  // The match clock of the song.
  double GetMusicPlayTime() const;
  void PlaySFX(audio::AudioClip* clip, AudioOutput output = AudioOutput::Sfx);

  bool IsSubscribed() const { return sfxSubscription_.Connected(); }

 private:
  engine::ScopedConnection sfxSubscription_;
};

}  // namespace systems
