#include "systems/song/BackgroundMusicSystem.h"

#include <limits>

#include "framework/Injector.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "systems/audio/AudioController.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/links/IAnalyticsEvents.h"
#include "systems/links/NullAnalyticsEvents.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/player/PlayerSystem.h"

namespace systems {

// Points analytics at the null object so that Analytics() can dereference it before injection.
BackgroundMusicSystem::BackgroundMusicSystem() : analytics(&NullAnalyticsEvents::Instance()) {}

BackgroundMusicSystem::BackgroundMusicSystem(const BackgroundMusicSystemContent& content) : BackgroundMusicSystem() {
  setting = content.setting;
}

BackgroundMusicSystem::BackgroundMusicSystem(const BackgroundMusicSystem& other)
    : Cloneable(other),
      setting(other.setting),
      analytics(&NullAnalyticsEvents::Instance()),
      doubleBPMGap(other.doubleBPMGap) {}

void BackgroundMusicSystem::InjectMembers(framework::Injector& inject) {
  inject(playerSystem);
  inject(audioController);
  inject(currencySystem);
  inject(analytics);
}

void BackgroundMusicSystem::Init() {
  const BackgroundMusicSetting* table = setting.Get();
  if (table == nullptr) throw engine::Error("BackgroundMusicSystem has no BackgroundMusicSetting");
  std::vector<SongStatus> loadedSongs;
  std::vector<SongScore> loadedScores;
  for (const BackgroundMusic& song : table->backgroundMusics) {
    SongStatus status = PrefsMapper::Load<SongStatus>(song.id);
    status.data = song;
    loadedSongs.push_back(std::move(status));
    // Without a player system the songs still load but no scores do, so the score lookups find
    // nothing and the updates do nothing.
    if (playerSystem == nullptr) continue;
    for (const PlayModeData& mode : playerSystem->AllPlayMode()) {
      // Song ids may hold underscores, mode ids may not: song "a_b" in mode "c" and song "a" in
      // mode "b_c" would otherwise share the key "a_b_c".
      loadedScores.push_back(PrefsMapper::Load<SongScore>(song.id + "_" + mode.id));
    }
  }
  // Moved in only after every load has succeeded; a throw above keeps the previous lists.
  songs = std::move(loadedSongs);
  songScores = std::move(loadedScores);
  for (SongStatus& status : songs) {
    status.currencySystem = currencySystem;
    status.velmoraContentReaderSystem = this;
    status.owner = engine::Ref<engine::Object>(this);
  }
}

SongStatus* BackgroundMusicSystem::GetSongStatus(const std::string& songId) {
  SongStatus* found = nullptr;
  for (SongStatus& status : songs) {
    if (status.id != songId) continue;
    if (found != nullptr) throw engine::Error("Sequence contains more than one matching element");
    found = &status;
  }
  return found;
}

SongScore* BackgroundMusicSystem::GetSongScore(const std::string& songId, const std::string& modeId) {
  const std::string id = songId + "_" + modeId;
  SongScore* found = nullptr;
  for (SongScore& score : songScores) {
    if (score.id != id) continue;
    if (found != nullptr) throw engine::Error("Sequence contains more than one matching element");
    found = &score;
  }
  return found;
}

void BackgroundMusicSystem::UpdateRank(const std::string& songId, const std::string& modeId, std::int32_t rank) {
  SongScore* score = GetSongScore(songId, modeId);
  if (score == nullptr) return;
  // An unranked -1 gives way to the first rank. After that a stored 2 accepts 1 or 2 and ignores
  // 3.
  if (score->rank == -1 || score->rank >= rank) {
    score->rank = rank;
    PrefsMapper::Save(*score);
  }
}

void BackgroundMusicSystem::UpdateStar(const std::string& songId, const std::string& modeId, std::int32_t star) {
  SongScore* score = GetSongScore(songId, modeId);
  if (score == nullptr) return;
  if (star >= score->star) {
    score->star = star;
    PrefsMapper::Save(*score);
  }
}

std::int32_t BackgroundMusicSystem::GetAllStarCount() const {
  // Summed in 64 bits and clamped, so a total beyond the 32-bit range stops at the limit instead
  // of overflowing.
  std::int64_t sum = 0;
  for (const SongScore& score : songScores) sum += score.star;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

std::int32_t BackgroundMusicSystem::GetPlayedSongs() const {
  std::int32_t count = 0;
  for (const SongStatus& status : songs) count += status.played ? 1 : 0;
  return count;
}

std::int32_t BackgroundMusicSystem::GetUnlockSongCount() const {
  std::int32_t count = 0;
  for (const SongStatus& status : songs) count += status.IsUnlock() ? 1 : 0;
  return count;
}

// Reads the table, not the loaded songs, so it does not depend on Init.
audio::AudioClip* BackgroundMusicSystem::GetAudioClip(int index) const {
  const BackgroundMusicSetting* table = setting.Get();
  if (table == nullptr || index < 0 || static_cast<std::size_t>(index) >= table->backgroundMusics.size()) {
    return nullptr;
  }
  return table->backgroundMusics[static_cast<std::size_t>(index)].song.Get();
}

void BackgroundMusicSystem::StartSong(const BackgroundMusic& song) {
  if (audioController != nullptr) audioController->PlayMusic(song.song.Get());
  CurrentBpm = song.bpm;
  if (!(song.bpm > 0.0f)) {
    engine::Log::Warning("StartSong: " + song.id + " has no positive bpm; the beat values stay 0", this);
    CurrentSecPerBeat = 0.0f;
    CurrentBpmRatio = 0.0f;
    OnBpmChange.Raise();
    return;
  }
  if (song.bpm < static_cast<float>(doubleBPMGap)) {
    CurrentSecPerBeat = 60.0f / song.bpm * 0.5f;
    CurrentBpmRatio = song.bpm / 120.0f * 2.0f;
  } else {
    CurrentSecPerBeat = 60.0f / song.bpm;
    CurrentBpmRatio = song.bpm / 120.0f;
  }
  OnBpmChange.Raise();
}

void BackgroundMusicSystem::ResetAllBpm() {
  CurrentBpm = 0.0f;
  CurrentBpmRatio = 0.0f;
  CurrentSecPerBeat = 0.0f;
  OnBpmChange.Raise();
}

}  // namespace systems
