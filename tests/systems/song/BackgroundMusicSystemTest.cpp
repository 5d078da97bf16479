// BackgroundMusicSystem: best ranks and stars per song and mode, song unlocks with their analytics
// event, and the beat timing of the song being played.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/prefs/PrefsBatch.h"
#include "services/ads/AdFactory.h"
#include "tests/support/GameSystemsTest.h"

namespace {

using systems::AnalyticsParameter;
using systems::CurrencyType;
using testsupport::GameSystemsTest;

// The first song is unlocked from the start and the second costs 300 coins. Both ids are also
// parts of the store keys.
constexpr const char* kFree = "PaintParade_TheBlots";
constexpr const char* kPaid = "NeonStep_Pixelform";

class BackgroundMusicSystemTest : public GameSystemsTest {
 protected:
  systems::BackgroundMusicSystem& Songs() { return world.Songs(); }
  // Reads the rank from the store, past the system. The fallback is -99 because -1 is a real
  // value, the rank of a song not yet ranked.
  int StoredRank(const std::string& song, const std::string& mode) {
    return world.Store().GetInt("__entity.SongScore." + song + "_" + mode + ".rank", -99);
  }
};

TEST_F(BackgroundMusicSystemTest, TheBestRankIsKept) {
  // A lower rank is better, yet the first 3 must replace the initial -1. Then 1 improves on it, 2
  // is ignored, and the second 1 is equal.
  const std::vector<int> ranks = {3, 1, 2, 1};
  const std::vector<int> stored = {3, 1, 1, 1};
  const auto commits = world.Commits();
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    Songs().UpdateRank(kFree, "TwoTeams", ranks[i]);
    EXPECT_EQ(Songs().GetSongScore(kFree, "TwoTeams")->rank, stored[i]) << i;
    EXPECT_EQ(StoredRank(kFree, "TwoTeams"), stored[i]) << i;
  }
  // Three commits for four calls: an equal rank is saved again, and the worse one writes nothing.
  EXPECT_EQ(world.Commits(), commits + 3);
}

TEST_F(BackgroundMusicSystemTest, TheMostStarsAreKeptAndAnEqualCountSavesAgain) {
  const auto commits = world.Commits();
  Songs().UpdateStar(kFree, "CoOp", 2);
  Songs().UpdateStar(kFree, "CoOp", 1);
  EXPECT_EQ(Songs().GetSongScore(kFree, "CoOp")->star, 2);
  // The lower count of 1 commits nothing, so one commit stands for two calls.
  EXPECT_EQ(world.Commits(), commits + 1);
  Songs().UpdateStar(kFree, "CoOp", 2);
  EXPECT_EQ(world.Commits(), commits + 2);
}

TEST_F(BackgroundMusicSystemTest, ScoresArePerSongAndModeAndSurviveARestart) {
  // 0 is a valid rank and must survive the restart as such, distinct from the -1 of an unranked
  // score.
  Songs().UpdateRank(kFree, "TwoTeams", 0);
  Songs().UpdateStar(kFree, "TwoTeams", 3);
  Songs().UpdateStar(kPaid, "CoOp", 2);
  Songs().UpdateStar(kPaid, "TwoTeams", 1);
  world.Restart();
  EXPECT_EQ(Songs().GetSongScore(kFree, "TwoTeams")->rank, 0);
  EXPECT_EQ(Songs().GetSongScore(kFree, "CoOp")->rank, -1);
  // This score got stars but no rank, so the two values are kept independently of each other.
  EXPECT_EQ(Songs().GetSongScore(kPaid, "TwoTeams")->rank, -1);
  EXPECT_EQ(Songs().GetSongScore(kPaid, "CoOp")->star, 2);
  // The total adds up over songs and modes: 3 + 2 + 1. The four scores are two songs times two
  // modes.
  EXPECT_EQ(Songs().GetAllStarCount(), 6);
  EXPECT_EQ(Songs().GetSongScores().size(), 4u);
}

TEST_F(BackgroundMusicSystemTest, UnknownScoresChangeNothing) {
  const auto commits = world.Commits();
  // One unknown half of the pair, song or mode, is enough for null, and the updates then do
  // nothing instead of creating a score.
  EXPECT_EQ(Songs().GetSongScore(kFree, "Nope"), nullptr);
  EXPECT_EQ(Songs().GetSongScore("Nope", "CoOp"), nullptr);
  Songs().UpdateRank("Nope", "CoOp", 0);
  Songs().UpdateStar(kFree, "Nope", 3);
  EXPECT_EQ(world.Commits(), commits);
  EXPECT_EQ(Songs().GetAllStarCount(), 0);
}

TEST_F(BackgroundMusicSystemTest, ACoinUnlockChargesOnceAndReportsTheEvent) {
  // 700 coins pay the price of 300 twice. After the first unlock 400 remain, so the refusal of the
  // second is due to the song being unlocked and not to a lack of coins.
  world.SetAmount(CurrencyType::Coin, 700);
  systems::SongStatus& paid = *Songs().GetSongStatus(kPaid);
  EXPECT_FALSE(paid.IsUnlock());
  EXPECT_EQ(Songs().GetUnlockSongCount(), 1);
  // Counted after SetAmount, so the single commit below covers the charge and the unlock flag
  // together.
  const auto commits = world.Commits();
  int callbacks = 0;
  // The callback runs inside TryToUnlock once the unlocked state is readable from the store, and
  // before the event is recorded.
  paid.TryToUnlock(systems::UnlockMethod::Coin, [&] {
    ++callbacks;
    EXPECT_EQ(world.Store().GetString("__entity.SongStatus.NeonStep_Pixelform.isUnlock"), "__bool.True");
    // The event follows the callback.
    EXPECT_TRUE(world.Analytics().events.empty());
  });
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(world.Commits(), commits + 1);
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 400);
  ASSERT_EQ(world.Analytics().events.size(), 1u);
  const auto& event = world.Analytics().events[0];
  EXPECT_EQ(event.name, "LogEventSongAp");
  // Vectors compare in order, so the position of each parameter matters too. NumAccumulate is 2
  // because the song just unlocked is already counted beside the free one.
  const std::vector<AnalyticsParameter> expected = {
      {"SongId", std::string(kPaid)},
      {"SongName", std::string("Neon Step")},
      {"SongType", std::string("song_list")},
      {"Level", 0},
      {"ItemSource", std::string("Songlist")},
      {"Unlock", std::string("Ads")},
      {"NumAccumulate", 2},
  };
  EXPECT_EQ(event.parameters, expected);

  // A second unlock charges nothing and reports nothing.
  paid.TryToUnlock(systems::UnlockMethod::Coin, [&] { ++callbacks; });
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 400);
  EXPECT_EQ(world.Analytics().events.size(), 1u);

  // The status is looked up anew after the restart; the reference taken above belongs to the
  // earlier run.
  world.Restart();
  EXPECT_TRUE(Songs().GetSongStatus(kPaid)->IsUnlock());
  EXPECT_EQ(Songs().GetUnlockSongCount(), 2);
}

TEST_F(BackgroundMusicSystemTest, TooFewCoinsChangeNothing) {
  // One coin below the price of 300, the closest amount that must fail.
  world.SetAmount(CurrencyType::Coin, 299);
  bool called = false;
  const auto commits = world.Commits();
  Songs().GetSongStatus(kPaid)->TryToUnlock(systems::UnlockMethod::Coin, [&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_FALSE(Songs().GetSongStatus(kPaid)->IsUnlock());
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 299);
  EXPECT_EQ(world.Commits(), commits);
  EXPECT_TRUE(world.Analytics().events.empty());
}

TEST_F(BackgroundMusicSystemTest, ADirectSongReportsDefault) {
  systems::SongStatus& free = *Songs().GetSongStatus(kFree);
  EXPECT_TRUE(free.IsUnlock());
  // A direct song is unlocked by its data, without a flag in the store.
  EXPECT_FALSE(world.Store().HasKey("__entity.SongStatus.PaintParade_TheBlots.isUnlock"));
  // Unlock reports its event even for a song that is already unlocked, and the count stays at 1.
  free.Unlock();
  ASSERT_EQ(world.Analytics().events.size(), 1u);
  // Index 5 is Unlock and index 6 NumAccumulate, in the order checked by the coin test.
  EXPECT_EQ(world.Analytics().events[0].parameters[5], (AnalyticsParameter{"Unlock", std::string("Default")}));
  EXPECT_EQ(world.Analytics().events[0].parameters[6], (AnalyticsParameter{"NumAccumulate", 1}));
}

TEST_F(BackgroundMusicSystemTest, AnAdvertisementUnlockNamesTheSong) {
  std::vector<std::string> analytics;
  auto connection = services::AdFactory::Instance()->OnAdAnalysic.Connect(
      [&](const std::string& text) { analytics.push_back(text); });
  bool called = false;
  Songs().GetSongStatus(kPaid)->TryToUnlock(systems::UnlockMethod::Ad, [&] { called = true; });
  // The text joins the song name and its id, and it is sent with the request, before the frames
  // below have run.
  EXPECT_EQ(analytics, std::vector<std::string>{"unlocksong_Neon Step_NeonStep_Pixelform"});
  // The result of the advertisement arrives through the frame loop, so the unlock is checked after
  // stepping it.
  world.StepFrames(9);
  EXPECT_TRUE(called);
  EXPECT_TRUE(Songs().GetSongStatus(kPaid)->IsUnlock());
  EXPECT_EQ(world.Analytics().events.size(), 1u);
}

TEST_F(BackgroundMusicSystemTest, PlayedSongsAreCounted) {
  EXPECT_EQ(Songs().GetPlayedSongs(), 0);
  // The song is still locked; being played is a flag of its own.
  Songs().GetSongStatus(kPaid)->SetSongPlayed();
  world.Restart();
  EXPECT_EQ(Songs().GetPlayedSongs(), 1);
}

TEST_F(BackgroundMusicSystemTest, BeatTimingFollowsTheBpm) {
  struct Case {
    float bpm;
    float secPerBeat;
    float ratio;
    float preparation;
  };
  // A beat lasts 60 / bpm seconds and the ratio is bpm / 120. Below 90 the tempo is doubled first:
  // 89.9 counts as 179.8, giving 0.33370 seconds and a ratio of 1.49833, while 90 itself is not
  // doubled.
  const std::vector<Case> cases = {
      {120.0f, 0.5f, 1.0f, 2.5f},
      {90.0f, 0.66667f, 0.75f, 3.0f},
      {89.9f, 0.33370f, 1.49833f, 2.00111f},
      {180.0f, 0.33333f, 1.5f, 2.0f},
  };
  for (const Case& c : cases) {
    // The record is copied, so changing the bpm leaves the content as it was.
    systems::BackgroundMusic song = world.Content().songs->backgroundMusics[0];
    song.bpm = c.bpm;
    Songs().StartSong(song);
    // CurrentBpm keeps the given value even where the timing uses the doubled one.
    EXPECT_EQ(Songs().CurrentBpm, c.bpm);
    EXPECT_NEAR(Songs().CurrentSecPerBeat, c.secPerBeat, 1e-5) << c.bpm;
    EXPECT_NEAR(Songs().CurrentBpmRatio, c.ratio, 1e-5) << c.bpm;
    // The preparation time is three beats plus one second, for example 3 * 0.5 + 1 = 2.5 at 120
    // bpm.
    EXPECT_NEAR(3.0f * Songs().CurrentSecPerBeat + 1.0f, c.preparation, 1e-5) << c.bpm;
  }
  Songs().ResetAllBpm();
  EXPECT_EQ(Songs().CurrentBpm, 0.0f);
  EXPECT_EQ(Songs().CurrentSecPerBeat, 0.0f);
  EXPECT_EQ(Songs().CurrentBpmRatio, 0.0f);
}

TEST_F(BackgroundMusicSystemTest, CleanUpTimesAndClips) {
  const systems::BackgroundMusic& paid = Songs().GetSongStatus(kPaid)->data;
  // This song has three clean-up times; an index outside 0 to 2 answers -1.
  const std::vector<std::pair<int, float>> cases = {{0, 30.0f}, {1, 61.5f}, {2, 78.0f}, {3, -1.0f}, {-1, -1.0f}};
  for (const auto& [index, time] : cases) EXPECT_EQ(paid.GetNextCleanUpTime(index), time) << index;
  EXPECT_EQ(Songs().GetAudioClip(-1), nullptr);
  EXPECT_EQ(Songs().GetAudioClip(2), nullptr);
  EXPECT_EQ(Songs().GetSongStatus("Nope"), nullptr);
}

TEST_F(BackgroundMusicSystemTest, AResultStepInOneScopeCommitsOnce) {
  const auto commits = world.Commits();
  {
    // While this object lives the writes are held back, and leaving the block commits them
    // together.
    prefs::PrefsBatch result;
    Songs().UpdateRank(kPaid, "TwoTeams", 1);
    Songs().UpdateStar(kPaid, "TwoTeams", 2);
    world.Currencies().AddCurrency(CurrencyType::Coin, 120, "GamePlay");
    world.Currencies().AddCurrency(CurrencyType::Key, 1, "GamePlay");
    // Nested compound operations join the same commit.
    world.SetAmount(CurrencyType::Skill_Giant, 10);
    // LevelUp pays with coins added in the same scope, so it must see amounts that are not
    // committed yet.
    world.Skills().GetSkill(systems::SkillType::Giant).LevelUp();
    EXPECT_EQ(world.Commits(), commits);
  }
  EXPECT_EQ(world.Commits(), commits + 1);
  world.Restart();
  EXPECT_EQ(Songs().GetSongScore(kPaid, "TwoTeams")->rank, 1);
  EXPECT_EQ(Songs().GetSongScore(kPaid, "TwoTeams")->star, 2);
  // 120 coins were added and the level-up took 100.
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 20);
  EXPECT_EQ(world.Amount(CurrencyType::Key), 1);
  EXPECT_EQ(world.Skills().GetSkill(systems::SkillType::Giant).level, 1);
}

}  // namespace
