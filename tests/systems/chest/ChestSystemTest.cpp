// ChestSystem: slots drawn against their rates, the currencies added in one commit, the trails, and
// the unknown chest.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/GameSystemsTest.h"

namespace {

using systems::ChestPrize;
using systems::CurrencyType;
using systems::PrizeType;
using testsupport::GameSystemsTest;

class ChestSystemTest : public GameSystemsTest {
 protected:
  // Replaces the prizes of the first chest and restarts the world so that they take effect. The
  // lambda holds its own copy of the slots because it stays in the world after this call returns,
  // and later restarts use it again.
  void Slots(std::vector<ChestPrize> slots) {
    world.editContent = [slots](testsupport::SystemsContent& c) { c.chests.chestSettings[0].chestPrizes = slots; };
    world.Restart();
  }
  // Wins of the first slot over `opens` openings.
  int Wins(int opens) {
    int wins = 0;
    for (int i = 0; i < opens; ++i) {
      const auto won = world.Chests().OpenChest("CoinChest");
      // A key marks a win, so this suits only a first slot that offers keys; a miss pays coins
      // instead.
      if (won[0].type == CurrencyType::Key) ++wins;
    }
    return wins;
  }
};

TEST_F(ChestSystemTest, OpeningAddsEverySlotInOneCommit) {
  const auto commits = world.Commits();
  const std::vector<systems::CurrencyUsageData> won = world.Chests().OpenChest("CoinChest");
  EXPECT_EQ(world.Commits(), commits + 1);
  ASSERT_EQ(won.size(), 3u);
  // Rate 100: always coins from [50, 150).
  EXPECT_EQ(won[0].type, CurrencyType::Coin);
  EXPECT_GE(won[0].amount, 50);
  EXPECT_LT(won[0].amount, 150);
  // Slots after the first may pay coins too, so the balance is compared with the sum over all
  // records. The restart below then shows that the sum was stored.
  std::int32_t coins = 0;
  for (const auto& usage : won) {
    if (usage.type == CurrencyType::Coin) coins += usage.amount;
  }
  EXPECT_EQ(world.Amount(CurrencyType::Coin), coins);
  world.Restart();
  EXPECT_EQ(world.Amount(CurrencyType::Coin), coins);
}

TEST_F(ChestSystemTest, TrailsFlyFromTheCentreToTheCorner) {
  // The upper bound is exclusive, so {3, 4} is always 3 keys and {80, 81} always 80 coins.
  Slots({{PrizeType::Currency_Key, {3, 4}, 100}, {PrizeType::Currency_Coin, {80, 81}, 100}});
  world.Trails().screen = {1000.0f, 500.0f};
  world.Chests().OpenChest("CoinChest");
  const auto& trails = world.Trails().trails;
  // Three keys give three trails, while 80 coins give only 50. Keys come first because trails
  // follow the slot order.
  ASSERT_EQ(trails.size(), 3u + 50u);
  // On a 1000 by 500 screen the centre is (500, 250); the target lies at a tenth of each side.
  EXPECT_EQ(trails[0].from, engine::Vec3(500.0f, 250.0f, 0.0f));
  EXPECT_EQ(trails[0].to, engine::Vec3(100.0f, 50.0f, 0.0f));
  EXPECT_EQ(trails[0].sprite->Name(), "currency/Key");
  EXPECT_EQ(trails.back().sprite->Name(), "currency/Coin");
}

TEST_F(ChestSystemTest, ASlotWinsWhenTheRollIsBelowItsRate) {
  struct Case {
    int rate;
    int low;
    int high;
  };
  // Rate 0 never wins, 100 always does, and 99 misses on a roll of 99.
  for (const Case c : {Case{0, 0, 0}, Case{100, 10000, 10000}, Case{99, 9800, 9999}}) {
    Slots({{PrizeType::Currency_Key, {1, 2}, c.rate}});
    const int wins = Wins(10000);
    EXPECT_GE(wins, c.low) << c.rate;
    EXPECT_LE(wins, c.high) << c.rate;
  }
}

TEST_F(ChestSystemTest, AMissGivesTheFallbackCoins) {
  // Rate 0 makes every opening miss, so the 500 IAP must never show up.
  Slots({{PrizeType::Currency_IAP, {500, 501}, 0}});
  std::set<int> amounts;
  for (int i = 0; i < 300; ++i) {
    const auto won = world.Chests().OpenChest("CoinChest");
    ASSERT_EQ(won[0].type, CurrencyType::Coin);
    amounts.insert(won[0].amount);
  }
  // The set is sorted, so its ends are the least and greatest amounts seen. If the 20 amounts are
  // equally likely, 300 openings leave out a given end about twice in ten million runs.
  EXPECT_EQ(*amounts.begin(), 10);
  EXPECT_EQ(*amounts.rbegin(), 29);
  EXPECT_EQ(world.Amount(CurrencyType::IAP), 0);
}

TEST_F(ChestSystemTest, PrizeTypesMapToCurrencies) {
  systems::ChestSystem& chests = world.Chests();
  EXPECT_EQ(chests.GetCurrencyType(PrizeType::Currency_IAP), CurrencyType::IAP);
  EXPECT_EQ(chests.GetCurrencyType(PrizeType::Currency_Coin), CurrencyType::Coin);
  EXPECT_EQ(chests.GetCurrencyType(PrizeType::Currency_Key), CurrencyType::Key);
  // A value outside the enum falls back to coins.
  EXPECT_EQ(chests.GetCurrencyType(static_cast<PrizeType>(77)), CurrencyType::Coin);
  std::set<CurrencyType> cards;
  for (int i = 0; i < 200; ++i) {
    // Odd and even rounds take turns between the two random types, and their results share one
    // set. The check therefore covers the five cards for both together, not for each type alone.
    cards.insert(chests.GetCurrencyType(i % 2 ? PrizeType::RandomSkill : PrizeType::Currency_Skill_Random));
  }
  EXPECT_EQ(cards, (std::set<CurrencyType>{CurrencyType::Skill_Giant, CurrencyType::Skill_Acc, CurrencyType::Skill_Bomb,
                                           CurrencyType::Skill_TimeBomb, CurrencyType::Skill_Shoot}));
}

TEST_F(ChestSystemTest, AnUnknownChestFails) {
  const auto commits = world.Commits();
  try {
    world.Chests().OpenChest("Nope");
    // Reached only when nothing was thrown. The try block is used because the message is checked
    // as well as the type.
    ADD_FAILURE() << "no exception";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "Not found the chest");
  }
  EXPECT_EQ(world.Commits(), commits);
}

TEST_F(ChestSystemTest, OpeningDoesNotChargeThePrice) {
  world.SetAmount(CurrencyType::Coin, 0);
  world.Chests().OpenChest("CoinChest");
  // The balance starts at zero, so a price check would have refused; the first slot's sure coins
  // then lift it above zero.
  EXPECT_GT(world.Amount(CurrencyType::Coin), 0);
  EXPECT_EQ(world.Chests().GetChestSettings()[0].DisplayNameTerm(), "Chest/CoinChest");
  EXPECT_EQ(world.Chests().GetChestSettings()[0].DisplayDescriptionTerm(), "Chest/CoinChest_Des");
}

TEST_F(ChestSystemTest, InstanceIdsCarryTheirSuffix) {
  const std::string plain = systems::ChestSystem::GenerateChestInstanceId("");
  const std::string named = systems::ChestSystem::GenerateChestInstanceId("gift");
  EXPECT_EQ(plain.size(), 10u);
  EXPECT_EQ(plain.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(named.rfind("gift_", 0), 0u);
  // The prefix "gift_" takes 5 characters and the id 10, which makes 15.
  EXPECT_EQ(named.size(), 15u);
}

}  // namespace
