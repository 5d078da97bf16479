/*
 * Forwards playback calls and queries to the shared SimpleAudio and keeps no playback state of its
 * own. Init must run before clips raised through SimpleSFXPlayer are played by this controller;
 * the direct calls do not depend on it.
 */
#include "systems/audio/AudioController.h"

#include "utility/audio/SimpleSFXPlayer.h"

namespace systems {

namespace {

utility::SimpleAudio& Audio() { return *utility::SimpleAudio::Instance(); }

}  // namespace

void AudioController::Init() {
  // The handler captures nothing, so it holds no pointer to this controller.
  sfxSubscription_ = utility::SimpleSFXPlayer::OnPlaySfx().Connect(
      [](audio::AudioClip* clip) { Audio().PlaySFX(clip, AudioOutput::Sfx); });
}

void AudioController::PlayMusic(audio::AudioClip* clip) { Audio().PlayMusic(clip); }
void AudioController::PlayMusicPreview(audio::AudioClip* clip) { Audio().PlayMusicPreview(clip); }
void AudioController::StopMusic() { Audio().StopMusic(); }
// The clip reference is resolved at each call, so one set later through SetContent is used the
// next time.
void AudioController::PlayLobbyMusic() { Audio().PlayLobbyMusic(defaultClip.Get()); }
void AudioController::StopLobbyMusic() { Audio().StopLobbyMusic(); }
bool AudioController::IsMusicPlaying() const { return Audio().IsMusicPlaying(); }
bool AudioController::IsMusicPlaying(const audio::AudioClip* clip) const { return Audio().IsMusicPlaying(clip); }
float AudioController::GetMusicProgress() const { return Audio().GetMusicProgress(); }
double AudioController::GetMusicPlayTime() const { return Audio().GetMusicPlayTime(); }
void AudioController::PlaySFX(audio::AudioClip* clip, AudioOutput output) { Audio().PlaySFX(clip, output); }

}  // namespace systems
