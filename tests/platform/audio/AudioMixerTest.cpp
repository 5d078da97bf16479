// Mixer groups and exposed parameters: look-ups, clamping, gains down the tree, deep copies.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "tests/support/HeadlessEngine.h"

namespace audio {
namespace {

class Mixer : public testsupport::HeadlessEngineTest {};

// The match is on the whole name and its case, so "MusicLoud" and "music" are left out, while a
// group nested under its namesake is found. The built-in master can be looked up too, and an
// unknown name gives an empty list.
TEST_F(Mixer, MatchingGroupsHaveExactlyTheNameInDeclarationOrder) {
  AudioMixer mixer;
  AudioMixerGroup* music = mixer.AddGroup("Music");
  AudioMixerGroup* nested = mixer.AddGroup("Music", music);
  mixer.AddGroup("MusicLoud");
  mixer.AddGroup("music");
  EXPECT_EQ(mixer.FindMatchingGroups("Music"), (std::vector<AudioMixerGroup*>{music, nested}));
  EXPECT_EQ(mixer.FindMatchingGroups("Master"), (std::vector<AudioMixerGroup*>{mixer.Master()}));
  EXPECT_TRUE(mixer.FindMatchingGroups("Voice").empty());
}

TEST_F(Mixer, ExposedParametersReadAndWriteClampedDecibels) {
  AudioMixer mixer;
  AudioMixerGroup* sfx = mixer.AddGroup("Sfx", nullptr, -6.0f);
  mixer.ExposeParameter("SfxVolume", sfx);
  // Starts at a value other than the expected one, so the read has to write it.
  float db = 1.0f;
  EXPECT_TRUE(mixer.GetFloat("SfxVolume", db));
  EXPECT_EQ(db, -6.0f);
  // Look-up goes by the exposed name, not the group's name: "Sfx" is a group but no parameter.
  EXPECT_FALSE(mixer.GetFloat("Sfx", db));
  EXPECT_FALSE(mixer.SetFloat("Nope", 0.0f));

  struct Case {
    float set;
    float read;
  };
  // Levels are held to -80 through 20 dB. A value outside is clamped and still reported as set;
  // false is for unknown names.
  for (const Case c : {Case{-200.0f, -80.0f}, Case{35.0f, 20.0f}, Case{-3.5f, -3.5f}}) {
    EXPECT_TRUE(mixer.SetFloat("SfxVolume", c.set));
    ASSERT_TRUE(mixer.GetFloat("SfxVolume", db));
    EXPECT_EQ(db, c.read);
  }
}

TEST_F(Mixer, GainIsTheProductOfTheChainAndSilentAtTheFloor) {
  AudioMixer mixer;
  AudioMixerGroup* music = mixer.AddGroup("Music", nullptr, -6.0f);
  AudioMixerGroup* lobby = mixer.AddGroup("LobbyMusic", music, -6.0f);
  mixer.Master()->SetVolumeDb(20.0f);
  // Multiplying gains adds decibels: 20 - 6 - 6 = 8 dB for the nested group and 20 - 6 = 14 dB for
  // its parent. Gains above 1 are kept here.
  EXPECT_NEAR(lobby->Gain(), std::pow(10.0, 8.0 / 20.0), 1e-5);
  EXPECT_NEAR(music->Gain(), std::pow(10.0, 14.0 / 20.0), 1e-5);
  music->SetVolumeDb(-80.0f);
  // The floor is exact silence, not the 0.0001 that the formula gives for -80 dB, and it silences
  // the child through the product.
  EXPECT_EQ(music->Gain(), 0.0f);
  EXPECT_EQ(lobby->Gain(), 0.0f);
  EXPECT_EQ(AudioMixerGroup::DbToGain(0.0f), 1.0f);
}

TEST_F(Mixer, ACloneHasItsOwnGroups) {
  AudioMixer* mixer = engine::DataAsset::Create<AudioMixer>();
  AudioMixerGroup* music = mixer->AddGroup("Music", nullptr, -3.0f);
  mixer->AddGroup("Lobby", music);
  mixer->ExposeParameter("Music", music);
  auto* copy = mixer->CloneAs<AudioMixer>();
  ASSERT_NE(copy, nullptr);
  // The master counts as a group, next to the two added ones.
  ASSERT_EQ(copy->Groups().size(), 3u);
  AudioMixerGroup* copiedMusic = copy->FindMatchingGroups("Music").front();
  EXPECT_NE(copiedMusic, music);
  // The parent link inside the copy must lead to the copied group. If it kept the old pointer, the
  // copy would follow the original's volume.
  EXPECT_EQ(copy->FindMatchingGroups("Lobby").front()->Parent(), copiedMusic);
  // The exposed parameter has to be rebound as well: the write reaches the copied group and leaves
  // the original at -3.
  EXPECT_TRUE(copy->SetFloat("Music", -10.0f));
  EXPECT_EQ(copiedMusic->VolumeDb(), -10.0f);
  EXPECT_EQ(music->VolumeDb(), -3.0f);
}

}  // namespace
}  // namespace audio
