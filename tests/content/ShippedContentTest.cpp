// The shipped data set: it loads clean, with the counts the game expects.
#include <string>

#include <gtest/gtest.h>

#include "content/RegisterContent.h"
#include "content/RegisterTypes.h"
#include "content/load/ContentLoader.h"
#include "platform/engine/core/TypeRegistry.h"
#include "systems/enums/ColorType.h"
#include "systems/enums/CurrencyType.h"
#include "systems/enums/DyeLayer.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ShippedContent.h"

namespace {

// Adds nothing to the headless engine fixture; it only gives these tests a suite name of their
// own.
class ShippedContentTest : public testsupport::HeadlessEngineTest {};

// Puts each message on a line of its own, so that a failed check prints the messages themselves
// and not merely that a list was not empty. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

TEST_F(ShippedContentTest, LoadsWithoutErrorsOrWarnings) {
  // This test registers the content and names the folder itself, while the tests below go through
  // testsupport::ShippedContent().
  content::RegisterContent(E());
  const content::ContentLoadResult result = content::ContentLoader::LoadFolder(content::ContentLoader::DefaultFolder());
  EXPECT_TRUE(result.errors.empty()) << Joined(result.errors);
  EXPECT_TRUE(result.warnings.empty()) << Joined(result.warnings);
  // A reference into the result, which therefore has to stay in scope until the last check.
  const content::GameContent& c = *result.content;
  EXPECT_EQ(c.player.playMode.size(), 4u);
  // ASSERT rather than EXPECT, because the next line dereferences the setting; a null one ends the
  // test here instead of crashing it. The skins and tips checks below work the same way.
  ASSERT_TRUE(c.songs.setting);
  EXPECT_EQ(c.songs.setting->backgroundMusics.size(), 4u);
  ASSERT_TRUE(c.skins);
  EXPECT_EQ(c.skins->eyesData.size(), 6u);
  EXPECT_EQ(c.skins->mouthData.size(), 6u);
  EXPECT_EQ(c.currencies.datas.size(), 8u);
  EXPECT_EQ(c.skills.skillDatas.size(), 6u);
  EXPECT_EQ(c.chests.chestSettings.size(), 2u);
  EXPECT_EQ(c.prizes.prizePresets.size(), 10u);
  ASSERT_TRUE(c.tips);
  EXPECT_EQ(c.tips->itemTips.size(), 4u);
  EXPECT_EQ(c.tips->tutorialData.size(), 4u);
  // Compares the handles, not the data: after a load, Current() has to give the object that the
  // result holds.
  EXPECT_EQ(content::ContentLoader::Current(), result.content);
}

TEST_F(ShippedContentTest, TheFirstModeIsCompetitiveAndCoOpIsOneTeam) {
  const content::ContentLoadResult result = testsupport::ShippedContent().Load();
  const auto& modes = result.content->player.playMode;
  // Guards the fixed indices below, which go up to 3. The order of the modes is part of what is
  // checked, so moving a mode within the data fails this test even if its settings are unchanged.
  ASSERT_EQ(modes.size(), 4u);
  EXPECT_EQ(modes[0].id, "TwoTeams");
  EXPECT_GT(modes[0].teams, 1);
  EXPECT_EQ(modes[3].id, "CoOp");
  EXPECT_EQ(modes[3].teams, 1);
  EXPECT_TRUE(modes[3].pureScore);
  ASSERT_TRUE(modes[0].ai);
  EXPECT_EQ(modes[0].ai->aiWeight.size(), 5u);
  // The first two modes have to share one AI object. Two separate objects with equal weights would
  // not pass.
  EXPECT_EQ(modes[0].ai, modes[1].ai);
  // One sample in the middle of the curve, which has to map 0.5 to itself, as a straight line from
  // 0 to 1 does. The exact comparison works because 0.5 has an exact binary form.
  EXPECT_EQ(modes[0].rankCurve.Evaluate(0.5f), 0.5f);
  EXPECT_EQ(modes[2].ballSettings.size(), 1u);
  EXPECT_TRUE(modes[2].ballSettings[0].randomPosition);
}

TEST_F(ShippedContentTest, SongsGetTheirClipsAndSortedCleanUps) {
  const content::ContentLoadResult result = testsupport::ShippedContent().Load();
  const auto& songs = result.content->songs.setting->backgroundMusics;
  // One expected row per song. The clean-up times are listed in ascending order and compared as
  // whole vectors, so a missing, extra or unsorted time fails.
  struct Want {
    const char* id;
    double seconds;
    std::vector<float> cleanUps;
  };
  const Want want[] = {{"PaintParade_TheBlots", 80, {25, 50, 62}},
                       {"SlowSplash_Harbour", 75, {22, 45, 58}},
                       {"NeonStep_Pixelform", 85, {28, 55, 68}},
                       {"MarchingInk_Drumline", 95, {30, 60, 76}}};
  // Rows and songs are paired by position, so the order of the songs is checked along with their
  // values.
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(songs[i].id, want[i].id);
    ASSERT_TRUE(songs[i].song);
    // The clip has to carry the song's id as its name, which ties each entry to its own clip and
    // not just to one of the right length.
    EXPECT_EQ(songs[i].song->Name(), want[i].id);
    EXPECT_DOUBLE_EQ(songs[i].song->Length(), want[i].seconds);
    EXPECT_EQ(songs[i].cleanUpTiming, want[i].cleanUps);
    // The id is a plain character pointer, so it becomes a std::string before the suffix is added.
    // The first row expects "PaintParade_TheBlots.bin".
    EXPECT_EQ(songs[i].binFileName, std::string(want[i].id) + ".bin");
  }
  ASSERT_TRUE(result.content->audio.defaultClip);
  EXPECT_DOUBLE_EQ(result.content->audio.defaultClip->Length(), 32.0);
  EXPECT_EQ(result.content->lobbyBpm, 96.0f);
}

TEST_F(ShippedContentTest, MissingSpritesAndTemplatesArePlaceholders) {
  const content::ContentLoadResult result = testsupport::ShippedContent().Load();
  const auto& placeholders = result.content->placeholders;
  EXPECT_TRUE(placeholders.count("sprite:cover/PaintParade_TheBlots"));
  // The players' look and the comic words are registered before the load.
  EXPECT_FALSE(placeholders.count("template:textEffect/Ouch"));
  EXPECT_FALSE(placeholders.count("template:camera/PlayerPortrait"));
  EXPECT_FALSE(placeholders.count("template:body/C00"));
  EXPECT_FALSE(placeholders.count("sprite:eyes/E_00"));
  EXPECT_FALSE(placeholders.count("sprite:mouth/M_05_Purple"));
  EXPECT_FALSE(placeholders.count("sprite:minimap/Pink"));
  // The list the closing note gives: every name still served by a placeholder.
  std::string list;
  for (const auto& name : placeholders) list += name + "\n";
  RecordProperty("placeholders", list);
  std::cout << "placeholders (" << placeholders.size() << "):\n" << list;
  // A second load on the same engine finds them registered and makes no new ones.
  const content::ContentLoadResult again = testsupport::ShippedContent().Load();
  EXPECT_TRUE(again.content->placeholders.empty());
  EXPECT_TRUE(again.errors.empty());
}

}  // namespace

namespace {

// The enum tables the codecs and the loader use are the type registry's too.
TEST(ContentEnumsTest, TheTypeRegistryKnowsTheGameEnums) {
  // Registers the types here because this test has no engine fixture and should not depend on
  // another test having run first.
  content::RegisterTypes();
  const engine::EnumInfo* color = engine::TypeRegistry::Global().FindEnum<systems::ColorType>();
  ASSERT_NE(color, nullptr);
  // The lookup goes by the C++ type systems::ColorType, but the registered name is a different,
  // dotted one.
  EXPECT_EQ(color->fullName, "CharacterSkinData.ColorType");
  // The value is negative, so code that uses a color as an index has to deal with NoColor first.
  EXPECT_EQ(color->ValueOf("NoColor"), -1);
  EXPECT_EQ(color->ValueOf("Purple"), 4);
  const engine::EnumInfo* layer = engine::TypeRegistry::Global().FindEnum<systems::DyeLayer>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isFlags);
  const engine::EnumInfo* currency = engine::TypeRegistry::Global().FindEnum<systems::CurrencyType>();
  ASSERT_NE(currency, nullptr);
  // Currency values are not positions: 1005 lies far outside the list of eight currencies that the
  // load test expects.
  EXPECT_EQ(currency->ValueOf("Skill_Shoot"), 1005);
}

}  // namespace
