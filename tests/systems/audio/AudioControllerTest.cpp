// AudioController: every call reaches the one SimpleAudio; the song system starts its songs through it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioModule.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/GameSystemsTest.h"
#include "utility/audio/SimpleAudio.h"
#include "utility/audio/SimpleSFXPlayer.h"

namespace {

using testsupport::GameSystemsTest;

// Both accessors look their object up on each call, so a test holds no pointer of its own.
// Simple() dereferences the instance directly and needs one to exist.
class AudioControllerTest : public GameSystemsTest {
 protected:
  systems::AudioController& Audio() { return world.Audio(); }
  utility::SimpleAudio& Simple() { return *utility::SimpleAudio::Instance(); }
};

TEST_F(AudioControllerTest, MusicCallsReachTheAudioPlayer) {
  audio::AudioClip* song = world.Songs().GetAudioClip(1);
  ASSERT_NE(song, nullptr);
  EXPECT_FALSE(Audio().IsMusicPlaying());
  Audio().PlayMusic(song);
  EXPECT_TRUE(Audio().IsMusicPlaying());
  EXPECT_TRUE(Audio().IsMusicPlaying(song));
  // Asking for another clip shows that the answer depends on the clip and not just on music being
  // on.
  EXPECT_FALSE(Audio().IsMusicPlaying(world.Songs().GetAudioClip(0)));
  // Playback needs frames to move on; without them the two times could agree at zero and prove
  // little.
  world.StepFrames(8);
  EXPECT_NEAR(Audio().GetMusicPlayTime(), Simple().GetMusicPlayTime(), 1e-9);
  EXPECT_GT(Audio().GetMusicPlayTime(), 0.0);
  // Progress is the share of a 90 second clip, so 9 seconds in would read 0.1.
  EXPECT_NEAR(Audio().GetMusicProgress(), Audio().GetMusicPlayTime() / 90.0, 1e-3);
  Audio().StopMusic();
  EXPECT_FALSE(Audio().IsMusicPlaying());
}

TEST_F(AudioControllerTest, APreviewStartsTenSecondsIn) {
  audio::AudioClip* song = world.Songs().GetAudioClip(0);
  Audio().PlayMusicPreview(song);
  // No frame is stepped before this, so the time read is the starting offset itself.
  EXPECT_NEAR(Audio().GetMusicPlayTime(), 10.0, 0.01);
}

TEST_F(AudioControllerTest, LobbyMusicIsTheDefaultClip) {
  Audio().PlayLobbyMusic();
  ASSERT_NE(Simple().LobbySource(), nullptr);
  EXPECT_EQ(Simple().LobbySource()->Clip(), world.Content().audio.defaultClip.Get());
  EXPECT_TRUE(Simple().LobbySource()->IsPlaying());
  Audio().StopLobbyMusic();
  EXPECT_FALSE(Simple().LobbySource()->IsPlaying());
}

TEST_F(AudioControllerTest, SoundEffectsUseTheEffectSources) {
  const int before = Simple().SfxSourceCount();
  Audio().PlaySFX(world.Songs().GetAudioClip(0));
  Audio().PlaySFX(world.Songs().GetAudioClip(1), systems::AudioController::AudioOutput::Voice);
  // At least one source must be added, which leaves room for an idle one to be reused. The next
  // check needs at least one source to be busy.
  EXPECT_GE(Simple().SfxSourceCount(), before + 1);
  EXPECT_LT(Simple().IdleSfxSourceCount(), Simple().SfxSourceCount());
}

TEST_F(AudioControllerTest, StartSongPlaysTheSong) {
  const systems::BackgroundMusic& song = world.Songs().GetSongStatus("NeonStep_Pixelform")->data;
  world.Songs().StartSong(song);
  EXPECT_TRUE(Audio().IsMusicPlaying(song.song.Get()));
  // An exact comparison works because 140 has an exact float value.
  EXPECT_EQ(world.Songs().CurrentBpm, 140.0f);
}

// A sound player's clip, sent after Init while a song plays, starts once on the effect group.
TEST_F(AudioControllerTest, ASoundPlayersClipIsHeardOnceOnTheEffectOutput) {
  ASSERT_TRUE(Audio().IsSubscribed());
  auto* backend = dynamic_cast<audio::NullAudioBackend*>(world.Engine().GetModule<audio::AudioModule>()->Backend());
  ASSERT_NE(backend, nullptr);
  audio::AudioClip* song = world.Songs().GetAudioClip(1);
  audio::AudioClip* click = world.Songs().GetAudioClip(0);
  ASSERT_NE(click, song);
  Audio().PlayMusic(song);
  // Drops the events of the song's own start, so the list holds only what follows.
  backend->ClearEvents();

  engine::Node* node = engine::Node::Create("Button");
  // The node stays inactive while the player is set up, so the OnEnable entry is in place before
  // the node is switched on.
  node->SetActive(false);
  auto* player = node->AddComponent<utility::SimpleSFXPlayer>();
  player->playOnCreation = true;
  player->playerModules.push_back({utility::SimpleSFXPlayer::PlayTiming::OnEnable, click});
  node->SetActive(true);
  world.StepFrames(4);

  const auto plays = std::count_if(backend->Events().begin(), backend->Events().end(), [&](const audio::AudioEvent& e) {
    return e.kind == audio::AudioEventKind::Play && e.clip == click->Name();
  });
  // playOnCreation is set as well as an OnEnable entry, so a clip started by both would count 2
  // here.
  EXPECT_EQ(plays, 1);
  const auto it = std::find_if(backend->Events().begin(), backend->Events().end(), [&](const audio::AudioEvent& e) {
    return e.kind == audio::AudioEventKind::Play && e.clip == click->Name();
  });
  // Stops the test before the iterator is dereferenced when no event matched.
  ASSERT_NE(it, backend->Events().end());
  EXPECT_EQ(it->group, "Sfx");
  EXPECT_TRUE(Audio().IsMusicPlaying(song));
}

}  // namespace
