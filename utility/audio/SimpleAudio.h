#pragma once
// The game's one audio player: match music, song previews, a looping lobby music and any number of
// overlapping sound effects, each routed through a group of the mixer "SimpleAudio/Mixer", with two
// mute flags kept in the preferences store. Made on first use; it survives scene loads. The music
// position is the match clock.
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/scene/Behaviour.h"

namespace utility {

class SimpleAudio : public engine::Cloneable<SimpleAudio, engine::Behaviour> {
 public:
  enum class AudioOutput { Sfx = 0, Voice = 1 };

  static constexpr const char* PP_IsMusicMute = "IsMusicMute";
  static constexpr const char* PP_IsSfxMute = "PP_IsSfxMute";
  static constexpr const char* kMixerAsset = "SimpleAudio/Mixer";

  SimpleAudio() = default;
  // Copies nothing: the player makes its own sources.
  SimpleAudio(const SimpleAudio& other) : Cloneable(other) {}

  static SimpleAudio* Instance();

  // Stored as 1 or 0 and flushed at once; music mutes "Music" and "LobbyMusic", effects "Sfx" and
  // "Voice".
  bool IsMusicMute() const;
  void SetIsMusicMute(bool muted);
  bool IsSfxMute() const;
  void SetIsSfxMute(bool muted);

  void PlayMusic(audio::AudioClip* clip);
  // From 10 s in.
  void PlayMusicPreview(audio::AudioClip* clip);
  void StopMusic();
  bool IsMusicPlaying() const;
  bool IsMusicPlaying(const audio::AudioClip* clip) const;
  // Position over length; 0 without a clip.
  float GetMusicProgress() const;
  // Seconds, in double: this is the match clock.
  double GetMusicPlayTime() const;

  void PlayLobbyMusic(audio::AudioClip* clip);
  void StopLobbyMusic();

  void PlaySFX(audio::AudioClip* clip, AudioOutput output = AudioOutput::Sfx);
  // One of them, drawn uniformly; an empty list warns and plays nothing.
  void PlaySFX(const std::vector<audio::AudioClip*>& clips, AudioOutput output = AudioOutput::Sfx);

  audio::AudioSource* MusicSource();
  audio::AudioSource* LobbySource();
  int SfxSourceCount() const { return static_cast<int>(sfxSources_.size()); }
  int IdleSfxSourceCount() const { return static_cast<int>(sources.size()); }

 protected:
  void OnStart() override;

 private:
  static SimpleAudio* Initiate();
  static void ApplyMusicState();
  static void ApplySFXState();
  engine::Routine PlaySfxRoutine(engine::Ref<audio::AudioClip> clip, AudioOutput output);
  audio::AudioSource* TakeSfxSource();

  std::deque<engine::Ref<audio::AudioSource>> sources;       // idle effect sources
  std::vector<engine::Ref<audio::AudioSource>> sfxSources_;  // every effect source made
  engine::Ref<audio::AudioSource> _musicAudioSource;
  engine::Ref<audio::AudioSource> _lobbyMusicAudioSource;
};

}  // namespace utility
