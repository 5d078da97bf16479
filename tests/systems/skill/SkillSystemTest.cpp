// SkillSystem: level-ups against cards and coins, the level rows, computer-player levels and the
// random skill draws.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "systems/persistence/PrefsMapper.h"
#include "tests/support/GameSystemsTest.h"

namespace {

using systems::CurrencyType;
using systems::SkillType;
using testsupport::GameSystemsTest;

class SkillSystemTest : public GameSystemsTest {
 protected:
  // The status is looked up at each use, so no reference is carried across a Restart.
  systems::SkillStatus& Giant() { return world.Skills().GetSkill(SkillType::Giant); }
  // Writes a level directly, without cost or range checks, so the tests can also set up levels
  // such as 40 or -3 that LevelUp would not reach.
  void SetLevel(SkillType type, int level) {
    systems::SkillStatus& status = world.Skills().GetSkill(type);
    status.level = level;
    // Saving keeps the stored level equal to the one in memory, so a later restart loads the same
    // value.
    systems::PrefsMapper::Save(status);
  }
  // Sets the number of level rows of a skill and restarts to load the edited content. Growing
  // keeps the existing rows and appends filler rows; a smaller count would drop rows from the end.
  void GiveRows(SkillType type, int rows) {
    // The values are captured by copy because the edit runs later, during the restart.
    world.editContent = [type, rows](testsupport::SystemsContent& c) {
      c.Skill(type)->skillLevels.resize(static_cast<std::size_t>(rows), systems::SkillLevel{1.0f, 1, 1.0f});
    };
    world.Restart();
  }
};

TEST_F(SkillSystemTest, LevelUpSpendsTheCardsAndCoinsOfTheCurrentLevel) {
  struct Case {
    int level;
    int cards;
    int coins;
    bool result;
    int levelAfter;
    int cardsAfter;
    int coinsAfter;
  };
  // Leaving level 0 costs 10 cards and 100 coins, leaving level 1 costs 20 and 200. One card or
  // one coin short is refused with nothing taken. With 25 cards and 230 coins at level 1, 5 and 30
  // remain. Level 2 is the top, so 999 of each do not help.
  const std::vector<Case> cases = {
      {0, 10, 100, true, 1, 0, 0}, {0, 9, 100, false, 0, 9, 100}, {0, 10, 99, false, 0, 10, 99},
      {1, 20, 200, true, 2, 0, 0}, {1, 25, 230, true, 2, 5, 30},  {2, 999, 999, false, 2, 999, 999},
  };
  for (const Case& c : cases) {
    SetLevel(SkillType::Giant, c.level);
    world.SetAmount(CurrencyType::Skill_Giant, c.cards);
    world.SetAmount(CurrencyType::Coin, c.coins);
    EXPECT_EQ(Giant().IsLevelUpAvailable(), c.result) << c.level << " " << c.cards << " " << c.coins;
    // The commits are counted after the amounts are set, so the difference belongs to LevelUp
    // alone.
    const auto commits = world.Commits();
    EXPECT_EQ(Giant().LevelUp(), c.result) << c.level << " " << c.cards << " " << c.coins;
    // Level, cards and coins go into one commit, so they cannot be stored apart from each other; a
    // refusal commits nothing.
    EXPECT_EQ(world.Commits(), commits + (c.result ? 1u : 0u));
    EXPECT_EQ(Giant().level, c.levelAfter);
    EXPECT_EQ(world.Amount(CurrencyType::Skill_Giant), c.cardsAfter);
    EXPECT_EQ(world.Amount(CurrencyType::Coin), c.coinsAfter);
  }
}

TEST_F(SkillSystemTest, ALevelSurvivesARestart) {
  world.SetAmount(CurrencyType::Skill_Acc, 10);
  world.SetAmount(CurrencyType::Coin, 100);
  ASSERT_TRUE(world.Skills().GetSkill(SkillType::Acc).LevelUp());
  EXPECT_EQ(world.Store().GetInt("__entity.SkillStatus.Acc.level", -1), 1);
  world.Restart();
  EXPECT_EQ(world.Skills().GetSkill(SkillType::Acc).level, 1);
  // Stored levels count from 0 and displayed ones from 1.
  EXPECT_EQ(world.Skills().GetSkill(SkillType::Acc).DisplayLevel(), 2);
  EXPECT_EQ(world.Amount(CurrencyType::Skill_Acc), 0);
}

TEST_F(SkillSystemTest, TheCostTablesEndTheLevelsToo) {
  world.editContent = [](testsupport::SystemsContent& c) {
    // One cost entry stands against five level rows. The step from 0 to 1 uses that entry; level 1
    // has rows above it but no price, so the second LevelUp is refused.
    c.skills.levelDesign = {10};
    c.Skill(SkillType::Giant)->skillLevels.resize(5);
  };
  world.Restart();
  world.SetAmount(CurrencyType::Skill_Giant, 999);
  world.SetAmount(CurrencyType::Coin, 999);
  EXPECT_TRUE(Giant().LevelUp());
  EXPECT_FALSE(Giant().LevelUp());
  EXPECT_EQ(Giant().level, 1);
  // A level without a cost entry answers -1, which callers must not treat as a price.
  EXPECT_EQ(world.Skills().GetLevelUpSkillRequire(1), -1);
  EXPECT_EQ(world.Skills().GetLevelUpCoinRequire(1), -1);
}

TEST_F(SkillSystemTest, NoSkillNeverLevelsUp) {
  // The coins are plentiful, so a lack of them cannot explain the refusal.
  world.SetAmount(CurrencyType::Coin, 999);
  systems::SkillStatus& none = world.Skills().GetSkill(SkillType::NoSkill);
  EXPECT_FALSE(none.IsLevelUpAvailable());
  EXPECT_FALSE(none.LevelUp());
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 999);
}

TEST_F(SkillSystemTest, NoSkillIsServedWithOrWithoutItsRecord) {
  // MaxLevel is the number of rows, so the highest reachable level is one less. One row leaves
  // NoSkill at level 0.
  EXPECT_EQ(world.Skills().GetSkill(SkillType::NoSkill).MaxLevel(), 1);
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "no NoSkill record"));

  // The NoSkill record is the first one. Erasing it makes GetSkill answer with a built-in status.
  world.editContent = [](testsupport::SystemsContent& c) { c.skills.skillDatas.erase(c.skills.skillDatas.begin()); };
  world.Restart();
  systems::SkillStatus& builtIn = world.Skills().GetSkill(SkillType::NoSkill);
  EXPECT_EQ(builtIn.level, 0);
  EXPECT_EQ(builtIn.MaxLevel(), 1);
  EXPECT_FALSE(builtIn.LevelUp());
  // A repeated lookup must not log again, which the count of one below checks.
  world.Skills().GetSkill(SkillType::NoSkill);
  EXPECT_EQ(LoggedCount(engine::LogLevel::Warning, "no NoSkill record"), 1u);
  // The built-in status stays out of the list, leaving the five skills from the content, and it is
  // not written to the store either.
  EXPECT_EQ(world.Skills().SkillStatuses().size(), 5u);
  EXPECT_FALSE(world.Store().HasKey("__entity.SkillStatus.NoSkill.level"));
  // The profile starts on NoSkill, which ApplySkill accepts.
  world.Player().ApplySkill(SkillType::NoSkill);
  EXPECT_EQ(world.Player().GetPlayerStatus().skillId, 0);
}

TEST_F(SkillSystemTest, AMissingSkillIsNotFound) {
  // Shoot is the last record, so this removes it and nothing else.
  world.editContent = [](testsupport::SystemsContent& c) { c.skills.skillDatas.pop_back(); };
  world.Restart();
  // A try block is used because EXPECT_THROW does not compare the message. The text is matched
  // exactly, so rewording it breaks this test.
  try {
    world.Skills().GetSkill(SkillType::Shoot);
    ADD_FAILURE() << "no exception";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "no found");
  }
}

TEST_F(SkillSystemTest, SkillLevelRowsAreClamped) {
  // A level past the end gets the last row without a warning, while one below 0 gets the first row
  // and is logged.
  const systems::SkillLevel last = world.Skills().GetSkillLevel(SkillType::Giant, 7);
  EXPECT_EQ(last.skillIntensity, 2.0f);
  EXPECT_EQ(last.time, 5.0f);
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "below 0"));
  const systems::SkillLevel first = world.Skills().GetSkillLevel(SkillType::Giant, -1);
  EXPECT_EQ(first.skillIntensity, 1.0f);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Skill level -1 of Giant is below 0"));
  EXPECT_EQ(world.Skills().GetSkillLevel(SkillType::Acc, 1).skillIntensity, 1.5f);
  // An unknown type gets a row of -1 values here, whereas GetSkill throws for one.
  const systems::SkillLevel missing = world.Skills().GetSkillLevel(static_cast<SkillType>(42), 0);
  EXPECT_EQ(missing.skillIntensity, -1.0f);
  EXPECT_EQ(missing.consume, -1);
  EXPECT_EQ(missing.time, -1.0f);
}

TEST_F(SkillSystemTest, ASkillWithoutRowsAnswersMinusOnes) {
  // Without rows there is nothing to clamp to, so the answer is the same -1 row as for an unknown
  // type.
  world.editContent = [](testsupport::SystemsContent& c) { c.Skill(SkillType::Bomb)->skillLevels.clear(); };
  world.Restart();
  EXPECT_EQ(world.Skills().GetSkillLevel(SkillType::Bomb, 0).consume, -1);
  EXPECT_EQ(world.Skills().GetSkill(SkillType::Bomb).MaxLevel(), 0);
  world.SetAmount(CurrencyType::Skill_Bomb, 999);
  world.SetAmount(CurrencyType::Coin, 999);
  EXPECT_FALSE(world.Skills().GetSkill(SkillType::Bomb).LevelUp());
}

// Collects the distinct levels that computer players get for one skill over 300 draws. A type
// absent from the draws would give an empty set.
std::set<int> ComputerLevels(testsupport::GameSystemsWorld& world, SkillType type) {
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    for (const systems::SimpleSkillStatus& s : world.Skills().GetComSimpleSkillStatuses()) {
      if (s.type == type) seen.insert(s.level);
    }
  }
  return seen;
}

TEST_F(SkillSystemTest, ComputerLevelsAreDrawnAroundTheLocalLevel) {
  // The range runs from two below the local level to one above, cut to the existing rows. Local
  // level 0 gives 0 and 1; NoSkill has one row and stays at 0.
  EXPECT_EQ(ComputerLevels(world, SkillType::Giant), (std::set<int>{0, 1}));
  EXPECT_EQ(ComputerLevels(world, SkillType::NoSkill), (std::set<int>{0}));

  // Ten rows allow levels 0 to 9, so level 5 shows the full range of 3 to 6 and level 9 loses its
  // upper step.
  GiveRows(SkillType::Giant, 10);
  SetLevel(SkillType::Giant, 5);
  EXPECT_EQ(ComputerLevels(world, SkillType::Giant), (std::set<int>{3, 4, 5, 6}));
  SetLevel(SkillType::Giant, 9);
  EXPECT_EQ(ComputerLevels(world, SkillType::Giant), (std::set<int>{7, 8, 9}));
  // A stored level above the rows counts as the top one.
  SetLevel(SkillType::Giant, 40);
  EXPECT_EQ(ComputerLevels(world, SkillType::Giant), (std::set<int>{7, 8, 9}));
  // A level below 0 counts as 0 and gives the same draws as the first case.
  SetLevel(SkillType::Giant, -3);
  EXPECT_EQ(ComputerLevels(world, SkillType::Giant), (std::set<int>{0, 1}));
}

TEST_F(SkillSystemTest, EverySkillButNoSkillCanBeDrawn) {
  std::set<SkillType> data;
  std::set<SkillType> statuses;
  for (int i = 0; i < 300; ++i) {
    // Alternating the flag mixes draws of both settings in one set, so neither may return NoSkill.
    data.insert(world.Skills().GetRandomSkillData(i % 2 == 0).id);
    // GetRandomSkill can return null, hence the guard.
    if (systems::SkillStatus* s = world.Skills().GetRandomSkill(0)) statuses.insert(s->type);
  }
  EXPECT_EQ(data, (std::set<SkillType>{SkillType::Giant, SkillType::Acc, SkillType::Bomb, SkillType::TimeBomb,
                                       SkillType::Shoot}));
  // The status draw does include NoSkill, so it reaches six entries where the data draw reaches
  // five.
  EXPECT_EQ(statuses.size(), 6u);
}

TEST_F(SkillSystemTest, DrawingFromNoSkillsFails) {
  world.editContent = [](testsupport::SystemsContent& c) {
    c.skills.skillDatas.resize(1);
    for (auto& eye : c.skins->eyesData) eye.unlockMethod = systems::UnlockMethod::Direct;
    for (auto& mouth : c.skins->mouthData) mouth.unlockMethod = systems::UnlockMethod::Direct;
  };
  // With every skin unlocked the key chest draws a skill at start-up, and cannot start.
  ExpectError("There is no skill to draw");
  // The first start stored a prize. Removing it forces the next start to draw a new one.
  world.Store().DeleteKey("__entity.KeyPrizeStatus.__single.currentBigPrizeId");
  // Stop and Start are called separately so that the exception is expected from Start alone.
  world.Stop();
  EXPECT_THROW(world.Start(), engine::Error);
}

TEST_F(SkillSystemTest, ListsAndProgress) {
  const std::vector<systems::SpriteRef> icons = world.Skills().GetAllSkillIcon();
  // The icons leave NoSkill out and begin with Giant, while the simple statuses include it at
  // index 0, which puts Giant at 1.
  ASSERT_EQ(icons.size(), 5u);
  EXPECT_EQ(icons.front()->Name(), "skill/Giant");
  const std::vector<systems::SimpleSkillStatus> simple = world.Skills().GetSimpleSkillStatus();
  ASSERT_EQ(simple.size(), 6u);
  EXPECT_EQ(simple[1], (systems::SimpleSkillStatus{SkillType::Giant, 0}));
  world.SetAmount(CurrencyType::Skill_Giant, 5);
  // 5 of the 10 cards needed at level 0 make one half. At the top level the requirement is -1, so
  // Progress answers 1 without dividing, while the text shows the -1 as it is.
  EXPECT_FLOAT_EQ(Giant().Progress(), 0.5f);
  EXPECT_EQ(Giant().ProgressText(), "5/10");
  SetLevel(SkillType::Giant, 2);
  EXPECT_FLOAT_EQ(Giant().Progress(), 1.0f);
  EXPECT_EQ(Giant().ProgressText(), "5/-1");
  EXPECT_EQ(Giant().data.DisplayNameTerm(), "Skill/Giant_Title");
  EXPECT_EQ(Giant().data.DesTerm(), "Skill/Giant_Des");
}

}  // namespace
