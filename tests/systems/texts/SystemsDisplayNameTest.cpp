// The translated display names of the records, with the shipped translations: each system's terms
// resolve to their English texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/localization/Localization.h"
#include "platform/ui/localization/Translations.h"
#include "tests/support/GameSystemsTest.h"

namespace {

using systems::CurrencyType;
using systems::SkillType;
using testsupport::GameSystemsTest;

class SystemsDisplayNameTest : public GameSystemsTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first, so the shipped translations set below are the ones in force
    // during the tests.
    GameSystemsTest::SetUp();
    ui::Translations* shipped = ui::Translations::LoadFile(MURLO_CONTENT_DATA_DIR "/translations.json");
    // A fatal failure in SetUp keeps the test body from running, so a missing file is reported
    // once here and not as a row of wrong names.
    ASSERT_NE(shipped, nullptr);
    ui::Localization::Current().SetTranslations(shipped);
  }
};

TEST_F(SystemsDisplayNameTest, CurrenciesModesSkillsAndChestsReadTheirTerms) {
  EXPECT_EQ(world.Currencies().GetCurrency(CurrencyType::Coin)->DisplayName(), "Coins");
  // The card currency is read through its data record, the coin above through its live status;
  // both must resolve.
  EXPECT_EQ(world.Currencies().GetCurrencyData(CurrencyType::Skill_TimeBomb).DisplayName(), "Time Bomb Cards");
  const systems::PlayModeData mode = world.Player().GetCurrentPlayMode();
  EXPECT_EQ(mode.DisplayName(), "Two Teams");
  EXPECT_EQ(mode.DisplayDes(), "Two teams of three: paint more of the arena than the other team.");
  EXPECT_EQ(world.Skills().GetSkill(SkillType::Giant).data.DisplayName(), "Giant");
  EXPECT_EQ(world.Skills().GetSkill(SkillType::Acc).data.Des(), "Run faster for a while.");
  const systems::ChestSetting& chest = world.Chests().GetChestSettings()[0];
  // A term without a translation is shown as itself, so a text that differs from its term proves
  // that it was found, without fixing the wording.
  EXPECT_NE(chest.DisplayName(), chest.DisplayNameTerm());
  EXPECT_NE(chest.DisplayDescription(), chest.DisplayDescriptionTerm());
  // An empty sub name is a normal result for this chest and must not log a missing translation.
  EXPECT_EQ(chest.DisplaySubName(), "");
  // Checked last, so it covers the lookups above, including those compared by inequality.
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "No translation"));
}

TEST_F(SystemsDisplayNameTest, AMissingTermShowsTheTerm) {
  systems::Currency unknown;
  // No currency has the value 77, so the term is built from the number in place of a name. The
  // screen then shows the term, and the warning names it.
  unknown.type = static_cast<CurrencyType>(77);
  EXPECT_EQ(unknown.DisplayName(), "Currency/77");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "No translation of \"Currency/77\""));
}

}  // namespace
