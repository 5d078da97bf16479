// The audio player: mute flags stored across runs, effects sharing sources, previews, lobby music, the
// missing-mixer fallback, and the music position as the match clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "content/audio/SimpleAudioMixerAsset.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TempFolder.h"
#include "utility/audio/SimpleAudio.h"

namespace utilitytest {
namespace {

using utility::SimpleAudio;

// The length is whole frames, with any fraction cut off: 1.0 s at 48000 gives 48000 frames. When a
// counter is passed, it grows by the frames the generator is asked for, so a test can tell whether
// audio was rendered at all. Only the pointer is captured, so the counter has to outlive the
// clip's use.
audio::AudioClip* Tone(const char* name, double seconds, int* generated = nullptr) {
  constexpr int kRate = 48000;
  return audio::AudioClip::CreateGenerated(name, 1, kRate, static_cast<std::int64_t>(seconds * kRate),
                                           [generated](std::int64_t, int frames, float* out) {
                                             if (generated != nullptr) *generated += frames;
                                             for (int i = 0; i < frames; ++i) out[i] = 0.5f;
                                           });
}

// The odd starting value is one no test expects. EXPECT_TRUE does not end the test, so if the
// lookup fails without writing to db, the caller's comparison fails too instead of passing on a
// plausible 0.
float Db(const audio::AudioMixer& mixer, const char* name) {
  float db = 1234.0f;
  EXPECT_TRUE(mixer.GetFloat(name, db)) << name;
  return db;
}

// One run of the game over the store file in a folder.
class GameRun {
 public:
  // Building a second GameRun over the same folder is how a test restarts the game: the engine is
  // new and only the stored preferences carry over. The first run must be gone before the second
  // opens the folder.
  explicit GameRun(const std::filesystem::path& folder) : engine_(Config(folder), platform_), scope_(engine_) {
    engine_.AddModule(std::make_unique<audio::AudioModule>(nullptr));
  }
  // The body runs before the members are destroyed, so the engine shuts down while scope_ and
  // platform_ are still alive.
  ~GameRun() { engine_.Shutdown(); }
  engine::Engine& E() { return engine_; }

 private:
  static engine::EngineConfig Config(const std::filesystem::path& folder) {
    prefs::PrefsOpenResult opened = prefs::SqlitePrefsStore::Open(folder);
    // This throws because it is reached from a constructor's initialiser list, where the fatal
    // gtest assertions cannot be used: they return from a void function.
    if (!opened.store) throw std::runtime_error("the store did not open: " + opened.reason);
    engine::EngineConfig config;
    config.prefs = std::shared_ptr<prefs::PrefsStore>(std::move(opened.store));
    return config;
  }
  // Declaration order matters here. engine_ is constructed from platform_ and scope_ from engine_,
  // and destruction runs in reverse, so the scope ends before its engine and the engine before its
  // platform.
  engine::HeadlessPlatform platform_;
  engine::Engine engine_;
  engine::EngineScope scope_;
};

using MuteFlags = testsupport::HeadlessEngineTest;

TEST_F(MuteFlags, AStoredMusicMuteHoldsInTheNextRun) {
  testsupport::TempFolder folder;
  {
    // The inner block destroys the first run before the second one opens the store. The mixer is
    // registered ahead of the first Instance() call, so the player can find it.
    GameRun first(folder.Path());
    content::SimpleAudioMixerAsset::Register();
    SimpleAudio::Instance()->SetIsMusicMute(true);
  }  // dropped without any other save
  GameRun second(folder.Path());
  audio::AudioMixer* mixer = content::SimpleAudioMixerAsset::Register();
  // This is set before the player is first asked for in this run, so -3 dB is the level the unmute
  // must bring back. With a plain 0 dB, restoring the level could not be told from resetting it.
  ASSERT_TRUE(mixer->SetFloat("Music", -3.0f));
  SimpleAudio* player = SimpleAudio::Instance();
  EXPECT_TRUE(player->IsMusicMute());
  EXPECT_FALSE(player->IsSfxMute());
  // A mute shows as -80 dB on the mixer parameter. The music flag covers both Music and LobbyMusic
  // and leaves Sfx and Voice at 0 dB.
  EXPECT_EQ(Db(*mixer, "Music"), -80.0f);
  EXPECT_EQ(Db(*mixer, "LobbyMusic"), -80.0f);
  EXPECT_EQ(Db(*mixer, "Sfx"), 0.0f);
  EXPECT_EQ(Db(*mixer, "Voice"), 0.0f);
  player->SetIsMusicMute(false);
  EXPECT_EQ(Db(*mixer, "Music"), -3.0f);
  EXPECT_EQ(Db(*mixer, "LobbyMusic"), 0.0f);
  // The flag is stored as an integer, 0 for off and 1 for on, and unmuting writes the 0 instead of
  // leaving the old 1 behind.
  EXPECT_EQ(second.E().Prefs().GetInt(SimpleAudio::PP_IsMusicMute), 0);
}

TEST_F(MuteFlags, TheEffectsMuteAlsoSilencesVoice) {
  audio::AudioMixer* mixer = content::SimpleAudioMixerAsset::Register();
  SimpleAudio* player = SimpleAudio::Instance();
  player->PlaySFX(Tone("hit", 1.0), SimpleAudio::AudioOutput::Voice);
  player->PlaySFX(Tone("hop", 1.0), SimpleAudio::AudioOutput::Sfx);
  std::vector<audio::AudioSource*> playing;
  // The player's node can hold sources that are not sounding, so only the playing ones are
  // collected. The checks by index rely on GetComponents listing the Voice source, used first,
  // ahead of the Sfx one.
  for (auto* s : player->GetComponents<audio::AudioSource>()) {
    if (s->IsPlaying()) playing.push_back(s);
  }
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0]->OutputGroup()->Name(), "Voice");
  EXPECT_EQ(playing[1]->OutputGroup()->Name(), "Sfx");
  // An audible gain is established first; otherwise the zero after the mute would prove nothing.
  EXPECT_GT(playing[0]->Gain(), 0.0f);
  player->SetIsSfxMute(true);
  EXPECT_EQ(Db(*mixer, "Voice"), -80.0f);
  EXPECT_EQ(playing[0]->Gain(), 0.0f);
  EXPECT_EQ(playing[1]->Gain(), 0.0f);
  EXPECT_EQ(E().Prefs().GetInt(SimpleAudio::PP_IsSfxMute), 1);
  EXPECT_GE(E().Prefs().CommitCount(), 1u);  // flushed when set
}

TEST_F(MuteFlags, WithoutAMixerMusicAndEffectsKeepSeparateGains) {
  // No mixer is registered before this first Instance() call, which is what puts the player into
  // its fallback. Registering one here would defeat the test.
  SimpleAudio* player = SimpleAudio::Instance();
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "SimpleAudio/Mixer\" is missing"));
  player->PlayMusic(Tone("song", 30.0));
  player->SetIsMusicMute(true);
  player->PlaySFX(Tone("hit", 1.0));
  // The music was already playing when the mute was set, so the mute has to reach a running source
  // and not just the next one started.
  EXPECT_EQ(player->MusicSource()->Gain(), 0.0f);
  audio::AudioSource* effect = nullptr;
  for (auto* s : player->GetComponents<audio::AudioSource>()) {
    // The effect's source is found by elimination: it is the one that plays and is not the music
    // source.
    if (s != player->MusicSource() && s->IsPlaying()) effect = s;
  }
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Gain(), 1.0f);
  // The listener volume scales everything heard. It must stay at 1 under either mute, because a
  // fallback that turned it down would silence music and effects together.
  EXPECT_EQ(audio::AudioListener::Volume(), 1.0f);
  player->SetIsSfxMute(true);
  EXPECT_EQ(effect->Gain(), 0.0f);
  EXPECT_EQ(audio::AudioListener::Volume(), 1.0f);
  std::size_t mixerWarnings = 0;
  for (const auto& e : Capture().Entries()) {
    if (e.level == engine::LogLevel::Warning && e.text.find("Mixer\" is missing") != std::string::npos) ++mixerWarnings;
  }
  // Two plays and two mutes have run since the player was created, yet the missing mixer is
  // reported once, not once per use.
  EXPECT_EQ(mixerWarnings, 1u);
}

// Fixture for the tests that need a working mixer. The constructor registers it before asking for
// the player, since the player made without one takes the fallback path tested above.
class Player : public testsupport::HeadlessEngineTest {
 protected:
  Player() {
    content::SimpleAudioMixerAsset::Register();
    player = SimpleAudio::Instance();
  }
  SimpleAudio* player = nullptr;
};

TEST_F(Player, EffectsInOneFrameUseOneSourceEachAndLaterOnesReuseThem) {
  // All three start before any frame has passed, so no source is free to be reused and each effect
  // needs its own.
  for (int i = 0; i < 3; ++i) player->PlaySFX(Tone("pop", 0.1));
  EXPECT_EQ(player->SfxSourceCount(), 3);
  EXPECT_EQ(player->IdleSfxSourceCount(), 0);
  // Ten steps of 0.05 s make 0.5 s, well past the 0.1 s clips, so all three sources fall idle. The
  // next effect takes one of them: the total stays 3 and the idle count drops to 2.
  StepFrames(10, 0.05);
  EXPECT_EQ(player->IdleSfxSourceCount(), 3);
  player->PlaySFX(Tone("pop", 0.1));
  EXPECT_EQ(player->SfxSourceCount(), 3);
  EXPECT_EQ(player->IdleSfxSourceCount(), 2);
}

TEST_F(Player, AnEmptyClipListWarnsAndPlaysNothing) {
  player->PlaySFX(std::vector<audio::AudioClip*>{});
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "PlaySFX was given no clips"));
  // The count of 0 also shows that effect sources are made on demand; the single-clip list that
  // follows creates the first.
  EXPECT_EQ(player->SfxSourceCount(), 0);
  player->PlaySFX(std::vector<audio::AudioClip*>{Tone("only", 0.2)});
  EXPECT_EQ(player->SfxSourceCount(), 1);
}

TEST_F(Player, APreviewStopsTheLobbyMusicAndStartsTenSecondsIn) {
  player->PlayLobbyMusic(Tone("lobby", 60.0));
  Step();
  ASSERT_TRUE(player->LobbySource()->IsPlaying());
  audio::AudioClip* song = Tone("song", 60.0);
  player->PlayMusicPreview(song);
  EXPECT_FALSE(player->LobbySource()->IsPlaying());
  EXPECT_TRUE(player->IsMusicPlaying(song));
  // The position is read without a step in between, so it is the exact starting offset of 10 s.
  // Progress is position over length: 10 / 60, about 0.167.
  EXPECT_EQ(player->GetMusicPlayTime(), 10.0);
  EXPECT_NEAR(player->GetMusicProgress(), 10.0f / 60.0f, 1e-6);
}

TEST_F(Player, LobbyMusicStartedDuringMatchMusicPlaysAlongside) {
  player->PlayMusic(Tone("song", 60.0));
  // Unlike a preview, which stops the lobby music, starting lobby music leaves the match music
  // running. The two use separate sources, and only the lobby one loops.
  player->PlayLobbyMusic(Tone("lobby", 60.0));
  StepFrames(3);
  EXPECT_TRUE(player->IsMusicPlaying());
  EXPECT_TRUE(player->LobbySource()->IsPlaying());
  EXPECT_TRUE(player->LobbySource()->Loop());
  EXPECT_FALSE(player->MusicSource()->Loop());
  player->StopLobbyMusic();
  EXPECT_FALSE(player->LobbySource()->IsPlaying());
  EXPECT_TRUE(player->IsMusicPlaying());
}

TEST_F(Player, TheMusicPositionIsTheSumOfTheFrameTimes) {
  int generated = 0;
  audio::AudioClip* song = Tone("song", 180.0, &generated);
  player->PlayMusic(song);
  double sum = 0.0;
  for (int i = 0; i < 600; ++i) {
    Step(1.0 / 60.0);
    // The expected time is added up frame by frame like the position itself, so rounding builds up
    // in a similar way. 600 steps of 1/60 s come to about 10 s.
    sum += 1.0 / 60.0;
  }
  EXPECT_NEAR(player->GetMusicPlayTime(), sum, 1e-9);
  EXPECT_EQ(generated, 0);  // headless: nothing renders

  // At pitch 2 the position advances twice as fast as game time: 60 frames last 1 s and move it by
  // 2 s. While paused, another 60 frames add nothing.
  player->MusicSource()->SetPitch(2.0f);
  StepFrames(60, 1.0 / 60.0);
  EXPECT_NEAR(player->GetMusicPlayTime(), sum + 2.0, 1e-9);
  player->MusicSource()->Pause();
  StepFrames(60, 1.0 / 60.0);
  EXPECT_NEAR(player->GetMusicPlayTime(), sum + 2.0, 1e-9);
}

TEST_F(Player, MusicPlayedToItsEndStopsAndHoldsTheLength) {
  audio::AudioClip* song = Tone("song", 180.0);
  player->PlayMusic(song);
  // 180 s at 60 frames a second is 10800 frames. After 10799 the position is about 179.98 s and
  // the music still plays; one more frame reaches the end.
  StepFrames(10799, 1.0 / 60.0);
  EXPECT_TRUE(player->IsMusicPlaying());
  Step(1.0 / 60.0);
  EXPECT_FALSE(player->IsMusicPlaying());
  // This is an exact comparison: the position is held at the clip's length, not at the rounded sum
  // of the frame times, and it does not fall back to 0 after stopping.
  EXPECT_EQ(player->GetMusicPlayTime(), 180.0);
  StepFrames(30, 1.0 / 60.0);
  EXPECT_EQ(player->GetMusicPlayTime(), 180.0);
  EXPECT_EQ(player->GetMusicProgress(), 1.0f);
}

}  // namespace
}  // namespace utilitytest
