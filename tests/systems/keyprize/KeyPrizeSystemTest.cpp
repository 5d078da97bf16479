// KeyPrizeSystem: a turn of keys, the nine chests with their small prizes and the big prize, what a
// restart keeps, the advertisement keys, and the faults a bad position or a short preset list would
// cause.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/ads/AdFactory.h"
#include "systems/persistence/PrefsMapper.h"
#include "tests/support/GameSystemsTest.h"
#include "tests/support/ScriptedAdManager.h"

namespace {

using systems::CurrencyType;
using systems::DrawResult;
using testsupport::GameSystemsTest;

// The tests read and write the store under these keys directly, so renaming a member of
// KeyPrizeStatus means changing them as well.
constexpr const char* kOpenedKey = "__entity.KeyPrizeStatus.__single.alreadyOpenedPrize";
constexpr const char* kBigPrizeKey = "__entity.KeyPrizeStatus.__single.currentBigPrizeId";
constexpr const char* kPositionKey = "__entity.KeyPrizeStatus.__single.currentBestPrizePosition";

class KeyPrizeSystemTest : public GameSystemsTest {
 protected:
  // The system is asked for from the world on each call, so no test keeps a reference to it across
  // world.Restart().
  systems::KeyPrizeSystem& Chest() { return world.KeyPrize(); }
  const systems::KeyPrizeStatus& Status() { return Chest().GetKeyPrizeStatus(); }
  // New weights, and a big prize drawn again with them at the restart.
  void Weights(std::vector<int> weights) {
    // The weights are captured by value because the world keeps this function after the call has
    // returned.
    world.editContent = [weights](testsupport::SystemsContent& c) { c.prizes.bigPrizeWeight = weights; };
    // A stored big prize outlives a restart, so without this deletion the new weights would not
    // lead to a new draw.
    world.Store().DeleteKey(kBigPrizeKey);
    world.Restart();
  }
  void StartCoinTurn() {
    world.SetAmount(CurrencyType::Coin, 1000);
    // A failing ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(Chest().StartDrawPrize(CurrencyType::Coin));
  }
  // Opens the chests in order until the big prize; the number of openings, or -1.
  int OpenUntilBigPrize() {
    for (int position = 0; position < 9; ++position) {
      // Positions count from 0 and openings from 1: a big prize in the chest at position 2 returns
      // 3. A failed opening is not told apart from a small prize, so the caller has to provide
      // enough keys.
      if (Chest().DrawSinglePrize(position).bigPrize) return position + 1;
    }
    return -1;
  }
};

TEST_F(KeyPrizeSystemTest, ACoinTurnAcrossARestart) {
  world.SetAmount(CurrencyType::Coin, 1000);
  auto commits = world.Commits();
  ASSERT_TRUE(Chest().StartDrawPrize(CurrencyType::Coin));
  // Taking the coins and giving the keys share a single commit, so the store never holds one
  // without the other.
  EXPECT_EQ(world.Commits(), commits + 1);
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 0);
  EXPECT_EQ(world.Amount(CurrencyType::Key), 3);
  // The value counts the openings before the big prize, not a particular chest. With 2, the third
  // opening wins, which below is chest 4 after chests 8 and 0.
  EXPECT_EQ(Status().currentBestPrizePosition, 2);

  commits = world.Commits();
  const systems::DrawPrizeResult first = Chest().DrawSinglePrize(8);
  EXPECT_EQ(world.Commits(), commits + 1);
  EXPECT_EQ(first.result, DrawResult::Currency);
  EXPECT_FALSE(first.bigPrize);
  EXPECT_EQ(first.amount, Chest().CurrentPrizes()[8].amount);
  ASSERT_TRUE(first.icon);
  // Opening costs one of the three keys, leaving 2. If the chest itself holds a key, that brings
  // the amount back to 3.
  EXPECT_EQ(world.Amount(CurrencyType::Key), Chest().CurrentPrizes()[8].type == CurrencyType::Key ? 3 : 2);
  EXPECT_EQ(world.Store().GetString(kOpenedKey), "__li.8");

  const std::int32_t keys = world.Amount(CurrencyType::Key);
  commits = world.Commits();
  // Chest 8 is already open, so the attempt must neither take a key nor commit anything.
  EXPECT_EQ(Chest().DrawSinglePrize(8).result, DrawResult::Faild);
  EXPECT_EQ(world.Amount(CurrencyType::Key), keys);
  EXPECT_EQ(world.Commits(), commits);

  const std::string bigPrize = Status().currentBigPrizeId;
  world.Restart();
  EXPECT_EQ(world.Amount(CurrencyType::Key), keys);
  EXPECT_EQ(Status().alreadyOpenedPrize, std::vector<std::int32_t>{8});
  EXPECT_EQ(Status().currentBigPrizeId, bigPrize);
  EXPECT_EQ(Status().currentBestPrizePosition, 2);
  // The nine small prizes are not kept by a restart, while the opened positions and the big prize
  // are. The next opening fills the list again.
  EXPECT_TRUE(Chest().CurrentPrizes().empty());

  const systems::DrawPrizeResult second = Chest().DrawSinglePrize(0);
  EXPECT_FALSE(second.bigPrize);
  ASSERT_EQ(Chest().CurrentPrizes().size(), 9u);
  EXPECT_EQ(second.amount, Chest().CurrentPrizes()[0].amount);

  // Fixing the amount at one makes the later checks independent of whether the earlier chests held
  // keys: the big prize uses the last one.
  world.SetAmount(CurrencyType::Key, 1);
  // The draw may have chosen skill cards or a skin, so the expectations below split on the id.
  const bool skill = systems::KeyPrizeSystem::IsBigPrizeSkill(bigPrize).has_value();
  // The cards held are noted before the opening because the check is on the gain of 100. For a
  // skin the value is unused.
  const std::int32_t cardsBefore =
      skill ? world.Amount(world.Skills().GetSkill(*systems::KeyPrizeSystem::IsBigPrizeSkill(bigPrize)).data.currency)
            : 0;
  const systems::DrawPrizeResult big = Chest().DrawSinglePrize(4);
  EXPECT_TRUE(big.bigPrize);
  ASSERT_TRUE(big.icon);
  if (skill) {
    const systems::SkillData& data = world.Skills().GetSkill(*systems::KeyPrizeSystem::IsBigPrizeSkill(bigPrize)).data;
    EXPECT_EQ(big.result, DrawResult::Currency);
    EXPECT_EQ(big.amount, 100);
    EXPECT_EQ(big.icon, data.icon);
    EXPECT_EQ(world.Amount(data.currency), cardsBefore + 100);
  } else {
    EXPECT_EQ(big.result, DrawResult::Skin);
    EXPECT_EQ(big.amount, 1);
    EXPECT_TRUE(world.Player().GetSkinStatus(bigPrize)->IsUnlock());
    // The first letter of the id decides which status class holds the skin: "M_01" is looked up
    // under "__entity.MouthStatus.M_01.isUnlock".
    EXPECT_EQ(world.Store().GetString("__entity." + std::string(bigPrize[0] == 'E' ? "EyeStatus." : "MouthStatus.") +
                                      bigPrize + ".isUnlock"),
              "__bool.True");
  }
  EXPECT_EQ(world.Amount(CurrencyType::Key), 0);
  // Chest 5 is still closed; the opening fails because no key is left.
  EXPECT_EQ(Chest().DrawSinglePrize(5).result, DrawResult::Faild);

  Chest().EndDrawPrize();
  commits = world.Commits();
  Chest().CheckRequiredReset();
  // The reset is one commit too. It empties the opened list, and an empty list is stored by
  // removing its key.
  EXPECT_EQ(world.Commits(), commits + 1);
  EXPECT_FALSE(world.Store().HasKey(kOpenedKey));
  EXPECT_TRUE(Chest().CurrentPrizes().empty());
  // A won skin is unlocked and cannot come up again, but skill cards can be drawn twice in a row,
  // so only a skin must differ.
  if (!skill) EXPECT_NE(Status().currentBigPrizeId, bigPrize);
  EXPECT_TRUE(Chest().IsBigPrizeAvailable(Status().currentBigPrizeId));
}

TEST_F(KeyPrizeSystemTest, AWonSkinIsNeverTheNextPrize) {
  // The next prize is drawn at random, so a single seed could miss the won skin by luck. Forty
  // seeds make that unlikely.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    world.Engine().GetRandom().Seed(seed);
    world.Store().SetString(kBigPrizeKey, "M_01");
    // With position 0 the first opening wins, whichever chest is chosen, so one key is enough for
    // each round.
    world.Store().SetInt(kPositionKey, 0);
    world.Restart();
    ASSERT_EQ(Status().currentBigPrizeId, "M_01");
    world.SetAmount(CurrencyType::Key, 1);
    const systems::DrawPrizeResult won = Chest().DrawSinglePrize(3);
    ASSERT_EQ(won.result, DrawResult::Skin) << seed;
    ASSERT_EQ(won.icon->Name(), "mouth/M_01/Yellow");
    Chest().CheckRequiredReset();
    EXPECT_NE(Status().currentBigPrizeId, "M_01") << seed;
    // The skin is locked again and saved before the next round. Otherwise the restart would find
    // M_01 unavailable and replace it, and the check on the stored id would fail.
    world.Player().GetSkinStatus("M_01")->isUnlock = false;
    systems::PrefsMapper::Save(*world.Player().GetSkinStatus("M_01"));
  }
}

TEST_F(KeyPrizeSystemTest, ASkinUnlockedElsewhereDuringTheTurnIsReplacedAndTheOpeningStillPays) {
  std::set<DrawResult> kinds;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    world.Store().SetString(kBigPrizeKey, "M_01");
    world.Store().SetInt(kPositionKey, 1);
    world.Restart();
    StartCoinTurn();
    ASSERT_EQ(Status().currentBigPrizeId, "M_01");
    ASSERT_FALSE(Chest().DrawSinglePrize(0).bigPrize);
    world.Player().GetSkinStatus("M_01")->DirectUnlock();  // bought in the store while keys remain

    const std::int32_t keys = world.Amount(CurrencyType::Key);
    std::map<CurrencyType, std::int32_t> before;
    for (const auto& entry : systems::EnumNames<CurrencyType>::kEntries) before[entry.value] = world.Amount(entry.value);
    const auto commits = world.Commits();
    world.Engine().GetRandom().Seed(seed);
    const systems::DrawPrizeResult big = Chest().DrawSinglePrize(5);
    const std::string prize = Status().currentBigPrizeId;
    EXPECT_TRUE(big.bigPrize);
    EXPECT_NE(prize, "M_01");
    EXPECT_EQ(world.Commits(), commits + 1);
    EXPECT_EQ(world.Store().GetString(kBigPrizeKey), prize);
    EXPECT_EQ(world.Store().GetString(kOpenedKey), "__li.0;5");
    EXPECT_EQ(Status().currentBestPrizePosition, 1);
    EXPECT_EQ(world.Amount(CurrencyType::Key), keys - 1);
    ASSERT_TRUE(big.icon);
    kinds.insert(big.result);
    if (const std::optional<systems::SkillType> skill = systems::KeyPrizeSystem::IsBigPrizeSkill(prize)) {
      const systems::SkillData& data = world.Skills().GetSkill(*skill).data;
      EXPECT_EQ(big.result, DrawResult::Currency);
      EXPECT_EQ(big.amount, 100);
      EXPECT_EQ(big.icon, data.icon);
      EXPECT_EQ(world.Amount(data.currency), before[data.currency] + 100);
    } else {
      EXPECT_EQ(prize, "E_01");  // the one skin still locked
      EXPECT_EQ(big.result, DrawResult::Skin);
      EXPECT_EQ(big.amount, 1);
      EXPECT_EQ(big.icon->Name(), "eyes/E_01/Yellow");
      EXPECT_EQ(world.Store().GetString("__entity.EyeStatus.E_01.isUnlock"), "__bool.True");
    }
    EXPECT_EQ(world.Amount(CurrencyType::Coin), before[CurrencyType::Coin]);
    for (const char* skin : {"M_01", "E_01"}) {
      world.Player().GetSkinStatus(skin)->isUnlock = false;
      systems::PrefsMapper::Save(*world.Player().GetSkinStatus(skin));
    }
  }
  EXPECT_EQ(kinds, (std::set<DrawResult>{DrawResult::Currency, DrawResult::Skin}));
}

TEST_F(KeyPrizeSystemTest, AStoredNoSkillIsNoPrizeAndNeverPaysCoins) {
  Weights({0});
  world.Store().SetString(kBigPrizeKey, "NoSkill");
  world.Restart();
  EXPECT_FALSE(Chest().IsBigPrizeAvailable("NoSkill"));
  EXPECT_NE(Status().currentBigPrizeId, "NoSkill");
  EXPECT_TRUE(Chest().IsBigPrizeAvailable(Status().currentBigPrizeId));
  world.SetAmount(CurrencyType::Coin, 0);
  world.SetAmount(CurrencyType::Key, 1);
  const systems::DrawPrizeResult big = Chest().DrawSinglePrize(2);
  EXPECT_TRUE(big.bigPrize) << static_cast<int>(big.result) << " " << Status().currentBestPrizePosition << " "
                            << Status().alreadyOpenedPrize.size() << " " << Status().currentBigPrizeId;
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 0);
}

TEST_F(KeyPrizeSystemTest, WithEverySkinUnlockedTheBigPrizeIsSkillCards) {
  // With these two unlocked no skin is left to win, so the draw has only skills to choose from.
  world.Player().GetSkinStatus("E_01")->DirectUnlock();
  world.Player().GetSkinStatus("M_01")->DirectUnlock();
  for (int turn = 0; turn < 30; ++turn) {
    StartCoinTurn();
    // The turn gave three keys; cutting them to one lets a single opening use up the turn, unless
    // the chest pays a key back.
    world.SetAmount(CurrencyType::Key, 1);
    Chest().DrawSinglePrize(0);
    Chest().CheckRequiredReset();
    EXPECT_TRUE(systems::KeyPrizeSystem::IsBigPrizeSkill(Status().currentBigPrizeId)) << Status().currentBigPrizeId;
    // Skill cards come in a fixed lot of 100, the same number that winning them adds.
    EXPECT_EQ(Chest().GetCurrentBigPrizeAmount(), 100);
  }
}

TEST_F(KeyPrizeSystemTest, TheWeightsPlaceTheBigPrize) {
  // A lone 0 puts the big prize at the first opening, so any chest wins; chest 6 is an arbitrary
  // choice.
  Weights({0});
  StartCoinTurn();
  EXPECT_EQ(Chest().DrawSinglePrize(6).bigPrize, true);

  // A lone 9 asks for nine openings before the big prize, and there are only nine chests, so it is
  // never reached.
  Weights({9});
  StartCoinTurn();
  // A coin turn gives three keys, too few to open all nine chests.
  world.SetAmount(CurrencyType::Key, 9);
  EXPECT_EQ(OpenUntilBigPrize(), -1);
  // Failed openings would also have produced -1, so this confirms that all nine chests really were
  // opened.
  EXPECT_TRUE(Chest().IsAllPrizeDone());
}

TEST_F(KeyPrizeSystemTest, ATurnNeedsItsPrice) {
  struct Case {
    CurrencyType currency;
    std::int32_t held;
    bool started;
    std::int32_t keys;
    std::int32_t left;
  };
  // The rows stand on both sides of each price. Coins cost 1000 for 3 keys, so 1500 leaves 500;
  // IAP costs 100 for 9 keys, so 100 leaves nothing. Keys cannot buy a turn, however many are
  // held.
  const std::vector<Case> cases = {
      {CurrencyType::Coin, 999, false, 0, 999}, {CurrencyType::Coin, 1500, true, 3, 500},
      {CurrencyType::IAP, 99, false, 0, 99},    {CurrencyType::IAP, 100, true, 9, 0},
      {CurrencyType::Key, 100, false, 0, 100},
  };
  for (const Case& c : cases) {
    // The keys are cleared before the held amount is set. In the Key row both lines write the same
    // currency, and the other order would wipe out the 100.
    world.SetAmount(CurrencyType::Key, 0);
    world.SetAmount(c.currency, c.held);
    const auto commits = world.Commits();
    EXPECT_EQ(Chest().StartDrawPrize(c.currency), c.started) << static_cast<int>(c.currency) << " " << c.held;
    // In the Key row the currency offered and the keys received are one amount, which must stay as
    // it was.
    EXPECT_EQ(world.Amount(CurrencyType::Key), c.currency == CurrencyType::Key ? c.held : c.keys);
    EXPECT_EQ(world.Amount(c.currency), c.currency == CurrencyType::Key ? c.held : c.left);
    // A started turn is one commit; a refused one does not touch the store.
    EXPECT_EQ(world.Commits(), commits + (c.started ? 1u : 0u));
  }
}

TEST_F(KeyPrizeSystemTest, NoKeyNoOpening) {
  StartCoinTurn();
  // The turn has been started properly, so the missing key is the only reason left for the opening
  // to fail.
  world.SetAmount(CurrencyType::Key, 0);
  const auto commits = world.Commits();
  const systems::DrawPrizeResult result = Chest().DrawSinglePrize(0);
  EXPECT_EQ(result.result, DrawResult::Faild);
  EXPECT_EQ(result.amount, 0);
  // A failed result carries no icon, so callers must test it before using it, as PlayATurn does.
  EXPECT_FALSE(result.icon);
  EXPECT_FALSE(result.bigPrize);
  EXPECT_EQ(world.Commits(), commits);
  EXPECT_TRUE(Status().alreadyOpenedPrize.empty());
}

TEST_F(KeyPrizeSystemTest, BadPositionsAndShortPresetListsSpendNothing) {
  ExpectError("is not a chest position (0..8)");
  ExpectError("a turn needs 9");
  StartCoinTurn();
  // 9 is the first position past the last chest, -1 the first below, and 100 lies far outside.
  for (int position : {9, -1, 100}) {
    const auto commits = world.Commits();
    EXPECT_EQ(Chest().DrawSinglePrize(position).result, DrawResult::Faild) << position;
    EXPECT_EQ(world.Amount(CurrencyType::Key), 3) << position;
    EXPECT_EQ(world.Commits(), commits) << position;
  }
  // The changed content takes effect only at the restart. Eight presets cannot fill nine chests,
  // so even the valid position 0 must fail.
  world.editContent = [](testsupport::SystemsContent& c) { c.prizes.prizePresets.resize(8); };
  world.Restart();
  const auto commits = world.Commits();
  EXPECT_EQ(Chest().DrawSinglePrize(0).result, DrawResult::Faild);
  // Still the three keys of the turn bought above: the restart kept them and no failed opening
  // took one.
  EXPECT_EQ(world.Amount(CurrencyType::Key), 3);
  EXPECT_EQ(world.Commits(), commits);
  // One error for each of the three bad positions. The short list is reported by the other
  // message, once, for the single opening tried with it.
  EXPECT_EQ(LoggedCount(engine::LogLevel::Error, "is not a chest position"), 3u);
  EXPECT_EQ(LoggedCount(engine::LogLevel::Error, "8 prize presets, a turn needs 9"), 1u);
}

TEST_F(KeyPrizeSystemTest, AnAdvertisementGivesThreeKeys) {
  bool called = false;
  Chest().WatchAd([&](services::RewardResult result) {
    called = true;
    EXPECT_EQ(result, services::RewardResult::Success);
    // The keys are already there when the callback runs, so a screen can show the new amount from
    // inside it.
    EXPECT_EQ(world.Amount(CurrencyType::Key), 3);
  });
  world.StepFrames(9);
  EXPECT_TRUE(called);
  world.Restart();
  // Amounts are read from the store after a restart, so this shows the keys were saved and not
  // only held in memory.
  EXPECT_EQ(world.Amount(CurrencyType::Key), 3);
}

TEST_F(KeyPrizeSystemTest, ADeclinedAdvertisementGivesNoKeys) {
  // The world is restarted without its own advertisement layer so that the scripted provider below
  // can be installed in its place.
  world.installAdLayer = false;
  world.Restart();
  auto provider = std::make_shared<testsupport::ScriptedAdManager>();
  provider->rewarded = {3, services::RewardResult::Declined};
  services::AdFactory::Instance()->Init(provider);
  // Collecting every answer, not just the last, lets the test see that the callback ran exactly
  // once.
  std::vector<services::RewardResult> results;
  Chest().WatchAd([&](services::RewardResult result) { results.push_back(result); });
  world.StepFrames(12);
  EXPECT_EQ(results, std::vector<services::RewardResult>{services::RewardResult::Declined});
  EXPECT_EQ(world.Amount(CurrencyType::Key), 0);
}

TEST_F(KeyPrizeSystemTest, TheBigPrizeIconAndAmount) {
  world.Store().SetString(kBigPrizeKey, "E_01");
  world.Restart();
  // The icon of a skin prize follows the colour the player wears, so the name ends in Green after
  // this call.
  world.Player().ApplySkin("", "", systems::ColorType::Green);
  EXPECT_EQ(Chest().GetCurrentBigPrizeIcon()->Name(), "eyes/E_01/Green");
  // Here -1 stands for a skin, which has no number of cards. The result of actually winning a skin
  // reports 1 instead.
  EXPECT_EQ(Chest().GetCurrentBigPrizeAmount(), -1);
  world.Store().SetString(kBigPrizeKey, "Bomb");
  world.Restart();
  EXPECT_EQ(Chest().GetCurrentBigPrizeIcon()->Name(), "currency/Skill_Bomb");
  EXPECT_EQ(Chest().GetCurrentBigPrizeAmount(), 100);
}

TEST_F(KeyPrizeSystemTest, AStoredPrizeThatIsNoLongerAvailableIsDrawnAgain) {
  // An empty id, a skin that is not offered as a prize and a skin number the content does not
  // offer: each has to be replaced during the restart.
  for (const char* stored : {"", "E_00", "E_42"}) {
    world.Store().SetString(kBigPrizeKey, stored);
    world.Restart();
    EXPECT_NE(Status().currentBigPrizeId, stored);
    EXPECT_TRUE(Chest().IsBigPrizeAvailable(Status().currentBigPrizeId)) << stored;
  }
  // Availability is not tied to the current draw: a skill id can be asked about at any time.
  EXPECT_TRUE(Chest().IsBigPrizeAvailable("Shoot"));
  EXPECT_FALSE(Chest().IsBigPrizeAvailable("E_00"));
}

TEST_F(KeyPrizeSystemTest, OpenedPositions) {
  StartCoinTurn();
  Chest().DrawSinglePrize(2);
  Chest().DrawSinglePrize(5);
  EXPECT_TRUE(Chest().IsPositionDrawed(2));
  EXPECT_TRUE(Chest().IsPositionDrawed(5));
  EXPECT_FALSE(Chest().IsPositionDrawed(3));
  // All done means all nine chests, so two openings are not enough.
  EXPECT_FALSE(Chest().IsAllPrizeDone());
  EXPECT_EQ(world.Store().GetString(kOpenedKey), "__li.2;5");
}

TEST_F(KeyPrizeSystemTest, EnterPrizeViewShowsTheKeyChest) {
  Chest().EnterPrizeView();
  EXPECT_EQ(Calls().Calls(), std::vector<std::string>{"ShowOverlay(KeyChest)"});
}

// Everything a turn draws, for one seed.
std::vector<std::string> PlayATurn(testsupport::GameSystemsWorld& world) {
  // The prize and its position are chosen before the turn starts, so they are recorded first.
  std::vector<std::string> seen{world.KeyPrize().GetKeyPrizeStatus().currentBigPrizeId,
                                std::to_string(world.KeyPrize().GetKeyPrizeStatus().currentBestPrizePosition)};
  // An IAP turn gives nine keys, one for every chest opened below.
  world.SetAmount(CurrencyType::IAP, 100);
  world.KeyPrize().StartDrawPrize(CurrencyType::IAP);
  // Each of the nine chests appears once, in mixed order, so the sequence does not depend on
  // opening them from left to right.
  for (int position : {4, 0, 8, 2, 6, 1, 7, 3, 5}) {
    const systems::DrawPrizeResult r = world.KeyPrize().DrawSinglePrize(position);
    // Each opening becomes "result:amount:icon", with "-" where there is no icon, so two runs can
    // be compared as plain text.
    seen.push_back(std::to_string(static_cast<int>(r.result)) + ":" + std::to_string(r.amount) + ":" +
                   (r.icon ? r.icon->Name() : std::string("-")));
  }
  return seen;
}

TEST(KeyPrizeSystemSeedTest, OneSeedGivesOneSequence) {
  engine::LogCapture quiet(engine::LogCapture::Stderr::Silence);
  std::vector<std::vector<std::string>> runs;
  // Seed 5 runs twice to show that a run repeats, and seed 6 shows that the seed matters. Each run
  // gets its own world, so nothing carries over.
  for (std::uint64_t seed : {5u, 5u, 6u}) {
    testsupport::GameSystemsWorld world(seed);
    world.Start();
    runs.push_back(PlayATurn(world));
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_NE(runs[0], runs[2]);
}

}  // namespace
