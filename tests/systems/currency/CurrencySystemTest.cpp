// CurrencySystem: adding, consuming and checking amounts, their stored records and their limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "systems/currency/CurrencyUsageData.h"
#include "tests/support/GameSystemsTest.h"

namespace {

using systems::CurrencyType;
using systems::CurrencyUsageData;
using testsupport::GameSystemsTest;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class CurrencySystemTest : public GameSystemsTest {
 protected:
  systems::CurrencySystem& Currencies() { return world.Currencies(); }
  // Reads the raw record past the currency system: "C_Coin" looks up
  // "__entity.CurrencyStatus.C_Coin.amount". The odd default makes a missing record fail the
  // comparison instead of passing for a zero balance.
  std::int32_t Stored(const std::string& id) {
    return world.Store().GetInt("__entity.CurrencyStatus." + id + ".amount", -12345);
  }
};

TEST_F(CurrencySystemTest, EveryDefinitionHasAStatusUnderItsId) {
  const std::vector<systems::CurrencyStatus*> all = Currencies().GetAllCurrency();
  ASSERT_EQ(all.size(), 8u);
  std::vector<std::string> ids;
  for (const systems::CurrencyStatus* status : all) ids.push_back(status->GetId());
  // Comparing whole vectors checks the order too. The test that cuts the definitions down to two
  // relies on IAP and Coin being first.
  EXPECT_EQ(ids, (std::vector<std::string>{"C_IAP", "C_Coin", "C_Key", "C_Skill_Giant", "C_Skill_Acc", "C_Skill_Bomb",
                                           "C_Skill_TimeBomb", "C_Skill_Shoot"}));
  EXPECT_EQ(Currencies().GetCurrency(CurrencyType::Key)->TextSpriteIndex(), 2);
  EXPECT_EQ(Currencies().GetCurrency(CurrencyType::Key)->Icon()->Name(), "currency/Key");
}

TEST_F(CurrencySystemTest, AddAndConsumeSaveEachChange) {
  struct Step {
    const char* op;
    std::int32_t amount;
    bool result;
    std::int32_t held;
  };
  // The steps share one balance and must run in this order: it goes 100, 100, 0, 0, 7, 7, 0.
  // Adding 0 is accepted, and consuming the exact balance is allowed while one more is refused.
  const std::vector<Step> steps = {
      {"add", 100, true, 100}, {"add", 0, true, 100},    {"consume", 100, true, 0}, {"consume", 1, false, 0},
      {"add", 7, true, 7},     {"consume", 8, false, 7}, {"consume", 7, true, 0},
  };
  ExpectError("Target currency Coin is not enough for this consume, amount; ");
  for (const Step& s : steps) {
    const auto commits = world.Commits();
    // Stays true for an add, since only the consume branch sets it.
    bool result = true;
    if (std::string(s.op) == "add") {
      Currencies().AddCurrency(CurrencyType::Coin, s.amount);
    } else {
      result = Currencies().ConsumeCurrency(CurrencyType::Coin, s.amount);
    }
    EXPECT_EQ(result, s.result) << s.op << " " << s.amount;
    EXPECT_EQ(world.Amount(CurrencyType::Coin), s.held) << s.op << " " << s.amount;
    EXPECT_EQ(Stored("C_Coin"), s.held) << s.op << " " << s.amount;
    // A refused consume writes nothing.
    EXPECT_EQ(world.Commits(), commits + (s.result ? 1u : 0u)) << s.op << " " << s.amount;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Target currency Coin is not enough for this consume, amount; 1"));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Target currency Coin is not enough for this consume, amount; 8"));
}

TEST_F(CurrencySystemTest, NegativeAmountsAreRefused) {
  ExpectError("Trying to Add a value less then 0 on currency Key is no available");
  ExpectError("Trying to Consume a value less then 0 on currency Key is no available");
  world.SetAmount(CurrencyType::Key, 5);
  // Taken after SetAmount so that any commit of the set-up is not counted.
  const auto commits = world.Commits();
  Currencies().AddCurrency(CurrencyType::Key, -1);
  // Without the refusal, consuming -1 would raise the balance from 5 to 6.
  EXPECT_FALSE(Currencies().ConsumeCurrency(CurrencyType::Key, -1));
  EXPECT_EQ(world.Amount(CurrencyType::Key), 5);
  EXPECT_EQ(world.Commits(), commits);
}

TEST_F(CurrencySystemTest, AmountsSaturateAtTheInt32Limit) {
  // One below the limit, so adding 5 would pass it by 4; the sum must stop at 2147483647 instead
  // of wrapping to a negative amount.
  world.SetAmount(CurrencyType::IAP, kMax - 1);
  Currencies().AddCurrency(CurrencyType::IAP, 5);
  EXPECT_EQ(world.Amount(CurrencyType::IAP), kMax);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Currency IAP is full"));
  // Adding the largest amount to a full balance is the worst case, and the stored record must hold
  // the limit as well.
  Currencies().AddCurrency(CurrencyType::IAP, kMax);
  EXPECT_EQ(Stored("C_IAP"), kMax);
  EXPECT_TRUE(Currencies().ConsumeCurrency(CurrencyType::IAP, kMax));
  EXPECT_EQ(world.Amount(CurrencyType::IAP), 0);
}

TEST_F(CurrencySystemTest, AmountsSurviveARestartAndUnknownRecordsAreIgnored) {
  Currencies().AddCurrency(CurrencyType::Coin, 1250);
  Currencies().AddCurrency(CurrencyType::Skill_TimeBomb, 7);
  // Plants a record whose id has no definition. After the restart the list must still have 8
  // entries.
  world.Store().SetInt("__entity.CurrencyStatus.C_Gems.amount", 9);
  world.Restart();
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 1250);
  EXPECT_EQ(world.Amount(CurrencyType::Skill_TimeBomb), 7);
  EXPECT_EQ(Currencies().GetAllCurrency().size(), 8u);
}

TEST_F(CurrencySystemTest, AMissingCurrencyAnswersNothing) {
  // Keeps only the first two definitions, IAP and Coin, so Key has no status in the calls below.
  world.editContent = [](testsupport::SystemsContent& c) { c.currencies.datas.resize(2); };
  world.Restart();
  ExpectError("Target Currency not found : Key");
  EXPECT_EQ(Currencies().GetCurrency(CurrencyType::Key), nullptr);
  Currencies().AddCurrency(CurrencyType::Key, 3);
  // Even an amount of 0 is refused, so a false here can mean a missing currency and not only a low
  // balance.
  EXPECT_FALSE(Currencies().ConsumeCurrency(CurrencyType::Key, 0));
  EXPECT_FALSE(Currencies().VerifyCurrencyEnough(CurrencyType::Key, 0));
  EXPECT_EQ(Currencies().Amount(CurrencyType::Key), 0);
  // A miss yields a record of type IAP, so the type alone does not reveal it; the empty icon
  // checked next is the clearer sign.
  EXPECT_EQ(Currencies().GetCurrencyData(CurrencyType::Key).type, CurrencyType::IAP);
  EXPECT_FALSE(Currencies().GetCurrencyData(CurrencyType::Key).Icon);
  // Seven calls above ask for Key but only three log it, so a change in which lookups report an
  // error shows up here.
  EXPECT_EQ(LoggedCount(engine::LogLevel::Error, "Target Currency not found : Key"), 3u);
}

TEST_F(CurrencySystemTest, VerifyCoversSingleRecordsAndLists) {
  world.SetAmount(CurrencyType::Coin, 100);
  world.SetAmount(CurrencyType::Key, 2);
  EXPECT_TRUE(Currencies().VerifyCurrencyEnough(CurrencyType::Coin, 100));
  EXPECT_FALSE(Currencies().VerifyCurrencyEnough(CurrencyType::Coin, 101));
  EXPECT_TRUE(Currencies().VerifyCurrencyEnough(CurrencyUsageData{CurrencyType::Key, 2}));
  const std::vector<CurrencyUsageData> both = {{CurrencyType::Coin, 50}, {CurrencyType::Key, 2}};
  // The coins suffice but 3 keys exceed the 2 held; one short entry fails the whole list.
  const std::vector<CurrencyUsageData> tooMany = {{CurrencyType::Coin, 50}, {CurrencyType::Key, 3}};
  const std::vector<CurrencyUsageData> none;
  EXPECT_TRUE(Currencies().VerifyCurrencyEnough(&both));
  EXPECT_FALSE(Currencies().VerifyCurrencyEnough(&tooMany));
  EXPECT_TRUE(Currencies().VerifyCurrencyEnough(&none));
  // An empty list asks for nothing and passes, while a null list fails. The cast names the pointer
  // overload meant here.
  EXPECT_FALSE(Currencies().VerifyCurrencyEnough(static_cast<const std::vector<CurrencyUsageData>*>(nullptr)));
}

TEST_F(CurrencySystemTest, BatchOperationsCommitOnce) {
  const auto commits = world.Commits();
  Currencies().BatchAddCurrency({{CurrencyType::Coin, 10}, {CurrencyType::Key, 2}, {CurrencyType::IAP, 3}});
  EXPECT_EQ(world.Commits(), commits + 1);
  Currencies().BatchConsumeCurrency({{CurrencyType::Coin, 5}, {CurrencyType::Key, 1}});
  EXPECT_EQ(world.Commits(), commits + 2);
  // 10 added less 5 consumed; IAP keeps its 3 because the second batch leaves it out.
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 5);
  EXPECT_EQ(world.Amount(CurrencyType::Key), 1);
  EXPECT_EQ(world.Amount(CurrencyType::IAP), 3);
}

TEST_F(CurrencySystemTest, ADefinitionListedTwiceFailsStartUp) {
  // Appends a second copy of the entry at index 1, which is Coin.
  world.editContent = [](testsupport::SystemsContent& c) { c.currencies.datas.push_back(c.currencies.datas[1]); };
  ExpectError("The currency Coin is listed twice");
  // Stop and Start are called apart so that the exception can be caught around the start alone.
  world.Stop();
  EXPECT_THROW(world.Start(), engine::Error);
}

TEST(CurrencySystemUsageDataTest, ScalingFloorsAndClampsToInt32) {
  struct Case {
    std::int32_t amount;
    float factor;
    std::int32_t expected;
  };
  // Halves show flooring and not truncation: 3.5 becomes 3 and -3.5 becomes -4. Products outside
  // the range stop at the nearest limit, so -5 times 1e10 gives the minimum, and a NaN factor
  // gives 0.
  const std::vector<Case> cases = {
      {10, 1.5f, 15},
      {7, 0.5f, 3},
      {-7, 0.5f, -4},
      {kMax, 2.0f, kMax},
      {-5, 1e10f, std::numeric_limits<std::int32_t>::min()},
      {3, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    const CurrencyUsageData scaled = CurrencyUsageData{CurrencyType::Key, c.amount} * c.factor;
    EXPECT_EQ(scaled.type, CurrencyType::Key);
    EXPECT_EQ(scaled.amount, c.expected) << c.amount << " x " << c.factor;
  }
}

}  // namespace
