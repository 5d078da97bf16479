#pragma once
// The song list: the song table, the stored unlock of every song, the stored best result of every song
// in every play mode, and the beat timing of the song being played. A slow song (below 90 bpm) is
// timed in half beats, as if it had twice the tempo.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "systems/song/BackgroundMusic.h"
#include "systems/song/BackgroundMusicSetting.h"
#include "systems/song/BackgroundMusicSystemContent.h"
#include "systems/song/SongScore.h"
#include "systems/song/SongStatus.h"

namespace systems {

class AudioController;
class CurrencySystem;
class IAnalyticsEvents;
class PlayerSystem;

class BackgroundMusicSystem : public engine::Cloneable<BackgroundMusicSystem, framework::AssetLifeCycle> {
 public:
  using SongStatus = systems::SongStatus;
  using SongScore = systems::SongScore;

  BackgroundMusicSystem();
  explicit BackgroundMusicSystem(const BackgroundMusicSystemContent& content);
  // Copies the editor data only.
  BackgroundMusicSystem(const BackgroundMusicSystem& other);

  // Editor data.
  engine::Ref<BackgroundMusicSetting> setting;

  // Injected.
  PlayerSystem* playerSystem = nullptr;
  AudioController* audioController = nullptr;
  CurrencySystem* currencySystem = nullptr;
  IAnalyticsEvents* analytics;

  void InjectMembers(framework::Injector& inject) override;
  // A status per song and a score per song and play mode, in table order.
  void Init() override;

  const BackgroundMusicSetting* GetSetting() const { return setting.Get(); }
  std::vector<SongStatus>& GetSongs() { return songs; }
  const std::vector<SongScore>& GetSongScores() const { return songScores; }
  // Valid while this system lives; none when absent, two fail.
  SongStatus* GetSongStatus(const std::string& songId);
  SongScore* GetSongScore(const std::string& songId, const std::string& modeId);
  // Keeps the best (lowest) rank reached; a rank not worse than the stored one is saved again.
  void UpdateRank(const std::string& songId, const std::string& modeId, std::int32_t rank);
  // Keeps the most stars; an equal count is saved again.
  void UpdateStar(const std::string& songId, const std::string& modeId, std::int32_t star);
  std::int32_t GetAllStarCount() const;
  std::int32_t GetPlayedSongs() const;
  std::int32_t GetUnlockSongCount() const;
  // The clip of the song at the table index; none outside the table.
  audio::AudioClip* GetAudioClip(int index) const;

  // Plays the song and sets the beat values from its bpm.
  void StartSong(const BackgroundMusic& song);
  void ResetAllBpm();

  IAnalyticsEvents& Analytics() const { return *analytics; }

  float CurrentBpm = 0.0f;
  float CurrentBpmRatio = 0.0f;
  float CurrentSecPerBeat = 0.0f;
  // Raised by StartSong and ResetAllBpm once the beat values are set.
  engine::Signal<> OnBpmChange;
  int doubleBPMGap = 90;

 private:
  std::vector<SongStatus> songs;  // never resized after Init: statuses are handed out
  std::vector<SongScore> songScores;
};

}  // namespace systems
