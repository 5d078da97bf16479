/*
 * Plays music, lobby music and effects through sources created on demand on one node. Muting works
 * in one of two ways: with the mixer loaded it writes a very low level to the mixer's parameters,
 * otherwise it sets the volume of each source. Initiate fills the per-engine statics with the
 * player, the mixer, its groups and their starting levels, and the Apply functions read them back.
 * Each effect runs as a routine that borrows a source from the idle queue and returns it when
 * playback ends.
 */
#include "utility/audio/SimpleAudio.h"

#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/prefs/PrefsStore.h"

namespace utility {
namespace {

// The player's statics, per engine.
struct Statics {
  engine::Ref<SimpleAudio> instance;
  engine::Ref<audio::AudioMixer> mixer;
  engine::Ref<audio::AudioMixerGroup> musicMixerGroup;
  engine::Ref<audio::AudioMixerGroup> lobbyMixerGroup;
  engine::Ref<audio::AudioMixerGroup> sfxMixerGroup;
  engine::Ref<audio::AudioMixerGroup> voiceMixerGroup;
  // Mixer levels as Initiate read them; unmuting writes them back. Without a mixer they are not
  // used.
  float oriVolumeSFX = 0.0f;
  float oriVolumeVoice = 0.0f;
  float oriVolumeMusic = 0.0f;
  float oriVolumeLobby = 0.0f;
};

const engine::EngineLocal<Statics> statics;

// Mixer levels are in decibels, where 0 means unchanged rather than silent; -80 dB scales the
// amplitude by 10^(-80/20) = 0.0001.
constexpr float kMutedDb = -80.0f;

prefs::PrefsStore& Prefs() { return engine::CurrentEngine().Prefs(); }

audio::AudioMixerGroup* FirstGroup(const audio::AudioMixer& mixer, const char* name) {
  std::vector<audio::AudioMixerGroup*> groups = mixer.FindMatchingGroups(name);
  return groups.empty() ? nullptr : groups.front();
}

void SetVolume(audio::AudioSource* source, bool muted) {
  if (source != nullptr) source->SetVolume(muted ? 0.0f : 1.0f);
}

}  // namespace

SimpleAudio* SimpleAudio::Instance() {
  if (SimpleAudio* player = statics.Get().instance.Get()) return player;
  return Initiate();
}

SimpleAudio* SimpleAudio::Initiate() {
  Statics& s = statics.Get();
  engine::Node* node = engine::Node::Create("SimpleAudio");
  SimpleAudio* player = node->AddComponent<SimpleAudio>();
  engine::KeepAcrossSceneLoads(node);
  // Must be set before the Apply calls below, which return at once while there is no instance.
  s.instance = player;
  s.mixer = engine::AssetRegistry::Load<audio::AudioMixer>(kMixerAsset);
  if (audio::AudioMixer* mixer = s.mixer.Get()) {
    s.sfxMixerGroup = FirstGroup(*mixer, "Sfx");
    s.voiceMixerGroup = FirstGroup(*mixer, "Voice");
    s.musicMixerGroup = FirstGroup(*mixer, "Music");
    s.lobbyMixerGroup = FirstGroup(*mixer, "LobbyMusic");
    // The levels are read before the mute flags are applied; the other way round, a stored mute
    // would be recorded as the level to restore.
    mixer->GetFloat("Sfx", s.oriVolumeSFX);
    mixer->GetFloat("Voice", s.oriVolumeVoice);
    mixer->GetFloat("Music", s.oriVolumeMusic);
    mixer->GetFloat("LobbyMusic", s.oriVolumeLobby);
  } else {
    // Content always registers the mixer; without it each kind keeps its own gain on its sources.
    engine::Log::Warning(std::string("[SimpleAudio] the mixer \"") + kMixerAsset +
                             "\" is missing; the mute flags set source volumes instead",
                         player);
  }
  ApplyMusicState();
  ApplySFXState();
  return player;
}

// Repeats what Initiate applied. The result is the same, because absolute levels are written
// rather than offsets.
void SimpleAudio::OnStart() {
  ApplyMusicState();
  ApplySFXState();
}

bool SimpleAudio::IsMusicMute() const { return Prefs().GetInt(PP_IsMusicMute) == 1; }

// The flag is stored first because ApplyMusicState takes no argument and reads it back from the
// preferences; applying earlier would use the old value.
void SimpleAudio::SetIsMusicMute(bool muted) {
  Prefs().SetInt(PP_IsMusicMute, muted ? 1 : 0);
  Prefs().Save();
  ApplyMusicState();
}

bool SimpleAudio::IsSfxMute() const { return Prefs().GetInt(PP_IsSfxMute) == 1; }

void SimpleAudio::SetIsSfxMute(bool muted) {
  Prefs().SetInt(PP_IsSfxMute, muted ? 1 : 0);
  Prefs().Save();
  ApplySFXState();
}

// With a mixer, two parameters cover both kinds of music, whether or not their sources exist yet.
// Without one, only existing sources can be set here, and MusicSource and LobbySource apply the
// flag to those made later.
void SimpleAudio::ApplyMusicState() {
  Statics& s = statics.Get();
  SimpleAudio* player = s.instance.Get();
  if (player == nullptr) return;
  const bool muted = player->IsMusicMute();
  if (audio::AudioMixer* mixer = s.mixer.Get()) {
    mixer->SetFloat("Music", muted ? kMutedDb : s.oriVolumeMusic);
    mixer->SetFloat("LobbyMusic", muted ? kMutedDb : s.oriVolumeLobby);
    return;
  }
  SetVolume(player->_musicAudioSource.Get(), muted);
  SetVolume(player->_lobbyMusicAudioSource.Get(), muted);
}

void SimpleAudio::ApplySFXState() {
  Statics& s = statics.Get();
  SimpleAudio* player = s.instance.Get();
  if (player == nullptr) return;
  const bool muted = player->IsSfxMute();
  if (audio::AudioMixer* mixer = s.mixer.Get()) {
    mixer->SetFloat("Sfx", muted ? kMutedDb : s.oriVolumeSFX);
    mixer->SetFloat("Voice", muted ? kMutedDb : s.oriVolumeVoice);
    return;
  }
  // Walks the list of every source made, not the idle queue, since a source that is still playing
  // is absent from the queue.
  for (const auto& source : player->sfxSources_) SetVolume(source.Get(), muted);
}

audio::AudioSource* SimpleAudio::MusicSource() {
  if (!_musicAudioSource) {
    audio::AudioSource* source = GetNode().AddComponent<audio::AudioSource>();
    source->SetOutputGroup(statics.Get().musicMixerGroup.Get());
    source->SetLoop(false);
    if (!statics.Get().mixer) SetVolume(source, IsMusicMute());
    _musicAudioSource = source;
  }
  return _musicAudioSource.Get();
}

audio::AudioSource* SimpleAudio::LobbySource() {
  if (!_lobbyMusicAudioSource) {
    audio::AudioSource* source = GetNode().AddComponent<audio::AudioSource>();
    source->SetOutputGroup(statics.Get().lobbyMixerGroup.Get());
    source->SetLoop(true);
    if (!statics.Get().mixer) SetVolume(source, IsMusicMute());
    _lobbyMusicAudioSource = source;
  }
  return _lobbyMusicAudioSource.Get();
}

void SimpleAudio::PlayMusic(audio::AudioClip* clip) {
  audio::AudioSource* music = MusicSource();
  music->SetClip(clip);
  // A null clip clears the music source and leaves any lobby music running; the lobby stops only
  // once a real clip has started.
  if (clip == nullptr) return;
  music->SetTime(0.0);
  music->Play();
  if (_lobbyMusicAudioSource && _lobbyMusicAudioSource->IsPlaying()) _lobbyMusicAudioSource->Stop();
}

void SimpleAudio::PlayMusicPreview(audio::AudioClip* clip) {
  audio::AudioSource* music = MusicSource();
  music->SetClip(clip);
  if (clip == nullptr) return;
  music->SetTime(10.0);
  music->Play();
  if (_lobbyMusicAudioSource && _lobbyMusicAudioSource->IsPlaying()) _lobbyMusicAudioSource->Stop();
}

// Goes through MusicSource(), so the source is created here if nothing has played yet.
void SimpleAudio::StopMusic() { MusicSource()->Stop(); }

bool SimpleAudio::IsMusicPlaying() const { return _musicAudioSource && _musicAudioSource->IsPlaying(); }

bool SimpleAudio::IsMusicPlaying(const audio::AudioClip* clip) const {
  return IsMusicPlaying() && _musicAudioSource->Clip() == clip;
}

// A missing source, a missing clip or a length of zero gives 0, which also avoids dividing by
// zero. At 30 s into a 120 s clip the result is 0.25.
float SimpleAudio::GetMusicProgress() const {
  const audio::AudioSource* music = _musicAudioSource.Get();
  if (music == nullptr || music->Clip() == nullptr || music->Clip()->Length() <= 0.0) return 0.0f;
  return static_cast<float>(music->Time() / music->Clip()->Length());
}

double SimpleAudio::GetMusicPlayTime() const {
  const audio::AudioSource* music = _musicAudioSource.Get();
  return music != nullptr ? music->Time() : 0.0;
}

// Leaves match music alone, whereas PlayMusic and PlayMusicPreview stop the lobby music.
void SimpleAudio::PlayLobbyMusic(audio::AudioClip* clip) {
  audio::AudioSource* lobby = LobbySource();
  lobby->SetClip(clip);
  if (clip != nullptr) lobby->Play();
}

void SimpleAudio::StopLobbyMusic() {
  if (_lobbyMusicAudioSource && _lobbyMusicAudioSource->IsPlaying()) _lobbyMusicAudioSource->Stop();
}

void SimpleAudio::PlaySFX(audio::AudioClip* clip, AudioOutput output) {
  if (clip == nullptr) return;
  StartRoutine(PlaySfxRoutine(engine::Ref<audio::AudioClip>(clip), output));
}

void SimpleAudio::PlaySFX(const std::vector<audio::AudioClip*>& clips, AudioOutput output) {
  if (clips.empty()) {
    engine::Log::Warning("[SimpleAudio] PlaySFX was given no clips to choose from", this);
    return;
  }
  // The index relies on Range leaving out its upper bound: for three clips it must be 0, 1 or 2.
  // If the chosen entry is null, the other overload returns without playing.
  const int index = engine::CurrentEngine().GetRandom().Range(0, static_cast<int>(clips.size()));
  PlaySFX(clips[static_cast<std::size_t>(index)], output);
}

// Reuses the source that has been idle longest, dropping queue entries whose source no longer
// exists, and makes a new one only when none is left. The pool therefore grows with overlap: three
// effects at once need three sources, which later effects then share.
audio::AudioSource* SimpleAudio::TakeSfxSource() {
  while (!sources.empty()) {
    audio::AudioSource* idle = sources.front().Get();
    sources.pop_front();
    if (idle != nullptr) return idle;
  }
  audio::AudioSource* made = GetNode().AddComponent<audio::AudioSource>();
  sfxSources_.emplace_back(made);
  return made;
}

engine::Routine SimpleAudio::PlaySfxRoutine(engine::Ref<audio::AudioClip> clip, AudioOutput output) {
  Statics& s = statics.Get();
  engine::Ref<audio::AudioSource> source = TakeSfxSource();
  source->SetEnabled(true);
  source->SetClip(clip.Get());
  source->SetOutputGroup(output == AudioOutput::Voice ? s.voiceMixerGroup.Get() : s.sfxMixerGroup.Get());
  // Checked on each play, because a source made just now was not in the list when the mute flag
  // was last applied.
  if (!s.mixer) SetVolume(source.Get(), IsSfxMute());
  source->Play();
  while (source && source->IsPlaying()) co_await engine::NextFrame{};
  // The source can disappear while the routine waits between frames; it is then not put back in
  // the queue.
  if (!source) co_return;
  source->SetClip(nullptr);
  source->SetEnabled(false);
  // Queued last, once stopped, cleared and disabled; any earlier and another effect could take a
  // source still in use.
  sources.push_back(source);
}

}  // namespace utility
