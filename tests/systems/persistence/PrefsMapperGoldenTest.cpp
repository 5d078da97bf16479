// The nine stored entities under their exact keys, store types and value forms: saved from set values,
// compared entry by entry with the store, then loaded into fresh objects.
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/TypeName.h"
#include "platform/engine/loop/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "services/SettingManager.h"
#include "systems/currency/CurrencyStatus.h"
#include "systems/keyprize/KeyPrizeStatus.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/player/EyeStatus.h"
#include "systems/player/MouthStatus.h"
#include "systems/player/PlayerStatus.h"
#include "systems/skill/SkillStatus.h"
#include "systems/song/SongScore.h"
#include "systems/song/SongStatus.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using prefs::PrefsValue;
using systems::PrefsMapper;

// A PrefsValue is a variant, so each expected entry fixes the stored type as well as the content:
// the number 3 and the text "3" would not match.
struct Golden {
  std::string key;
  PrefsValue value;
};

// The entries stand in ascending byte order of their keys, because the test pairs them with the
// store's list by position. For example "currentBest..." comes before "currentBig...", and
// "_vibrator" before "quality" since an underscore sorts below lower-case letters. A new entry
// must go in at its sorted place, or all comparisons after it fail.
const std::vector<Golden>& GoldenEntries() {
  // Integers are kept as int32_t, while the other kinds here become text: a bool gets the prefix
  // "__bool.", a list "__li." with semicolons between its items, and an enum is written as its
  // name.
  static const std::vector<Golden> entries = {
      {"__entity.CurrencyStatus.C_Coin.amount", std::int32_t{1250}},
      {"__entity.CurrencyStatus.C_Skill_TimeBomb.amount", std::int32_t{7}},
      {"__entity.EyeStatus.E_03.isUnlock", std::string("__bool.True")},
      {"__entity.KeyPrizeStatus.__single.alreadyOpenedPrize", std::string("__li.8;0;4")},
      {"__entity.KeyPrizeStatus.__single.currentBestPrizePosition", std::int32_t{4}},
      {"__entity.KeyPrizeStatus.__single.currentBigPrizeId", std::string("E_03")},
      {"__entity.MouthStatus.M_00.isUnlock", std::string("__bool.False")},
      {"__entity.PlayerStatus.__single.color", std::string("Blue")},
      {"__entity.PlayerStatus.__single.eyeId", std::string("E_02")},
      {"__entity.PlayerStatus.__single.mouthId", std::string("M_01")},
      {"__entity.PlayerStatus.__single.playerName", std::string("Murlo_4821")},
      {"__entity.PlayerStatus.__single.skillId", std::int32_t{3}},
      {"__entity.SettingManager.__single._fps", std::string("__bool.False")},
      {"__entity.SettingManager.__single._music", std::string("__bool.True")},
      {"__entity.SettingManager.__single._sfx", std::string("__bool.False")},
      {"__entity.SettingManager.__single._vibrator", std::string("__bool.True")},
      {"__entity.SettingManager.__single.quality", std::int32_t{1}},
      {"__entity.SkillStatus.Giant.level", std::int32_t{2}},
      {"__entity.SongScore.PaintParade_TheBlots_TwoTeams.rank", std::int32_t{0}},
      {"__entity.SongScore.PaintParade_TheBlots_TwoTeams.star", std::int32_t{3}},
      {"__entity.SongStatus.PaintParade_TheBlots.isUnlock", std::string("__bool.True")},
      {"__entity.SongStatus.PaintParade_TheBlots.played", std::string("__bool.False")},
  };
  return entries;
}

// The type decides the id part of the key, so it has to be set before the object is saved: Coin
// gives "C_Coin" and Skill_TimeBomb gives "C_Skill_TimeBomb".
systems::CurrencyStatus Currency(systems::CurrencyType type, std::int32_t amount) {
  systems::CurrencyStatus status;
  status.currencyData.type = type;
  status.SetAmount(amount);
  return status;
}

// Nothing is saved in advance. A test that needs stored values calls SaveGoldenValues itself, and
// the one about missing keys relies on the store starting empty.
class PrefsMapperGoldenTest : public testsupport::HeadlessEngineTest {
 protected:
  // Ten saves, two of them currencies, produce the 22 golden entries. The objects are locals that
  // are gone when this returns, so later loads can only get their values from the store. The order
  // of saves differs from the order of the table, which therefore does not depend on it.
  void SaveGoldenValues() {
    systems::PlayerStatus player;
    player.playerName = "Murlo_4821";
    player.mouthId = "M_01";
    player.eyeId = "E_02";
    player.skillId = 3;
    player.color = systems::ColorType::Blue;
    PrefsMapper::Save(player);

    systems::EyeStatus eye;
    eye.Id = "E_03";
    eye.isUnlock = true;
    PrefsMapper::Save(eye);
    // isUnlock keeps its constructor value here and is still expected in the store as
    // "__bool.False", so a save does not skip members that hold their default.
    systems::MouthStatus mouth;
    mouth.Id = "M_00";
    PrefsMapper::Save(mouth);

    PrefsMapper::Save(Currency(systems::CurrencyType::Coin, 1250));
    PrefsMapper::Save(Currency(systems::CurrencyType::Skill_TimeBomb, 7));

    systems::SkillStatus skill;
    skill.id = "Giant";
    skill.level = 2;
    PrefsMapper::Save(skill);

    systems::KeyPrizeStatus keyPrize;
    keyPrize.currentBigPrizeId = "E_03";
    keyPrize.currentBestPrizePosition = 4;
    // The items keep their order and the zero is written like the others, which gives
    // "__li.8;0;4".
    keyPrize.alreadyOpenedPrize = {8, 0, 4};
    PrefsMapper::Save(keyPrize);

    systems::SongStatus song;
    song.id = "PaintParade_TheBlots";
    song.isUnlock = true;
    PrefsMapper::Save(song);

    systems::SongScore score;
    score.id = "PaintParade_TheBlots_TwoTeams";
    // The constructor leaves rank at -1, so a loaded 0 can only come from the store.
    score.rank = 0;
    score.star = 3;
    PrefsMapper::Save(score);

    services::SettingManager settings;
    // _sfx and _vibrator are set against their constructor values, true and false. _music and _fps
    // equal theirs, so for these two only the comparison with the store shows that they were
    // written.
    settings._music = true;
    settings._sfx = false;
    settings._vibrator = true;
    settings._fps = false;
    // Quality is reached through WriteQuality and Quality(), yet its key ends in plain "quality",
    // without the underscore of the four flags.
    settings.WriteQuality(1);
    PrefsMapper::Save(settings);
  }
};

// A changed key, type or text form would leave values saved earlier unreadable, so a failure here
// means the stored format has changed.
TEST_F(PrefsMapperGoldenTest, EntitiesAreStoredUnderTheirExactKeysAndForms) {
  SaveGoldenValues();
  const std::vector<prefs::PrefsEntry> entries = E().Prefs().Entries();
  const std::vector<Golden>& golden = GoldenEntries();
  // This must stop the test on a mismatch, since the loop below indexes entries up to
  // golden.size() and would read past the end of a shorter list.
  ASSERT_EQ(entries.size(), golden.size());
  for (std::size_t i = 0; i < golden.size(); ++i) {
    EXPECT_EQ(entries[i].key, golden[i].key);
    // Variants with different alternatives already compare unequal. The separate index check tells
    // a wrong store type apart from a wrong value when the test fails.
    EXPECT_EQ(entries[i].value.index(), golden[i].value.index()) << golden[i].key;
    EXPECT_TRUE(entries[i].value == golden[i].value) << golden[i].key;
  }
}

TEST_F(PrefsMapperGoldenTest, FreshObjectsLoadTheStoredValues) {
  SaveGoldenValues();
  // PlayerStatus has no id of its own, so it is loaded without one and read from the "__single"
  // keys.
  const auto player = PrefsMapper::Load<systems::PlayerStatus>();
  EXPECT_EQ(player.playerName, "Murlo_4821");
  EXPECT_EQ(player.mouthId, "M_01");
  EXPECT_EQ(player.eyeId, "E_02");
  EXPECT_EQ(player.skillId, 3);
  EXPECT_EQ(player.color, systems::ColorType::Blue);

  // With an id, Load builds a new object, reads the keys of that id and also puts the id into the
  // object, as the next check shows.
  EXPECT_TRUE(PrefsMapper::Load<systems::EyeStatus>("E_03").isUnlock);
  EXPECT_EQ(PrefsMapper::Load<systems::EyeStatus>("E_03").Id, "E_03");
  EXPECT_FALSE(PrefsMapper::Load<systems::MouthStatus>("M_00").isUnlock);
  // An eye of the same id is another entity than a mouth.
  EXPECT_FALSE(PrefsMapper::Load<systems::MouthStatus>("E_03").isUnlock);

  systems::CurrencyStatus coin;
  // This form of Load fills an existing object from the keys of the object's own id, so the type
  // has to be set first to reach "C_Coin".
  coin.currencyData.type = systems::CurrencyType::Coin;
  PrefsMapper::Load(coin);
  EXPECT_EQ(coin.GetAmount(), 1250);

  EXPECT_EQ(PrefsMapper::Load<systems::SkillStatus>("Giant").level, 2);

  const auto keyPrize = PrefsMapper::Load<systems::KeyPrizeStatus>();
  EXPECT_EQ(keyPrize.currentBigPrizeId, "E_03");
  EXPECT_EQ(keyPrize.currentBestPrizePosition, 4);
  EXPECT_EQ(keyPrize.alreadyOpenedPrize, (std::vector<std::int32_t>{8, 0, 4}));

  const auto song = PrefsMapper::Load<systems::SongStatus>("PaintParade_TheBlots");
  EXPECT_TRUE(song.isUnlock);
  EXPECT_FALSE(song.played);
  const auto score = PrefsMapper::Load<systems::SongScore>("PaintParade_TheBlots_TwoTeams");
  EXPECT_EQ(score.rank, 0);
  EXPECT_EQ(score.star, 3);

  const auto settings = PrefsMapper::Load<services::SettingManager>();
  EXPECT_TRUE(settings._music);
  EXPECT_FALSE(settings._sfx);
  EXPECT_TRUE(settings._vibrator);
  EXPECT_FALSE(settings._fps);
  EXPECT_EQ(settings.Quality(), 1);
}

// The entity name is part of every stored key, so a schema whose name differs from its class would
// move that class's data to other keys. PlainTypeName supplies the name from the type itself for
// the comparison.
TEST_F(PrefsMapperGoldenTest, EntityNamesAreThePlainClassNames) {
  struct Case {
    const systems::PrefsSchema& schema;
    std::string plainName;
  };
  const Case cases[] = {
      {systems::PlayerStatus::Schema(), engine::PlainTypeName<systems::PlayerStatus>()},
      {systems::EyeStatus::Schema(), engine::PlainTypeName<systems::EyeStatus>()},
      {systems::MouthStatus::Schema(), engine::PlainTypeName<systems::MouthStatus>()},
      {systems::CurrencyStatus::Schema(), engine::PlainTypeName<systems::CurrencyStatus>()},
      {systems::SkillStatus::Schema(), engine::PlainTypeName<systems::SkillStatus>()},
      {systems::KeyPrizeStatus::Schema(), engine::PlainTypeName<systems::KeyPrizeStatus>()},
      {systems::SongStatus::Schema(), engine::PlainTypeName<systems::SongStatus>()},
      {systems::SongScore::Schema(), engine::PlainTypeName<systems::SongScore>()},
      {services::SettingManager::Schema(), engine::PlainTypeName<services::SettingManager>()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.schema.EntityName(), c.plainName);
    EXPECT_EQ(c.schema.ClassName(), c.plainName);
  }
}

// The store is empty here, so each value comes from a constructor. Several differ from the golden
// values, which is what makes the loading test meaningful.
TEST_F(PrefsMapperGoldenTest, ConstructorDefaultsAreWhatAMissingKeyLeaves) {
  const auto player = PrefsMapper::Load<systems::PlayerStatus>();
  // Six characters of "Murlo_" and four digits make ten. The length has to hold before going on,
  // because substr(6) throws on a name shorter than six and std::stoi throws when it finds no
  // number.
  ASSERT_EQ(player.playerName.size(), 10u);
  EXPECT_EQ(player.playerName.substr(0, 6), "Murlo_");
  const int number = std::stoi(player.playerName.substr(6));
  // The number runs from 1000 to 9999, which keeps it at four digits without padding.
  EXPECT_GE(number, 1000);
  EXPECT_LT(number, 10000);
  EXPECT_EQ(player.mouthId, "M_00");
  EXPECT_EQ(player.eyeId, "E_00");
  EXPECT_EQ(player.skillId, 0);
  EXPECT_EQ(player.color, systems::ColorType::Yellow);

  EXPECT_FALSE(PrefsMapper::Load<systems::EyeStatus>("E_01").isUnlock);
  EXPECT_FALSE(PrefsMapper::Load<systems::SongStatus>("x").isUnlock);
  EXPECT_FALSE(PrefsMapper::Load<systems::SongStatus>("x").played);
  EXPECT_EQ(PrefsMapper::Load<systems::CurrencyStatus>("C_Coin").GetAmount(), 0);
  EXPECT_EQ(PrefsMapper::Load<systems::SkillStatus>("Acc").level, 0);
  const auto keyPrize = PrefsMapper::Load<systems::KeyPrizeStatus>();
  EXPECT_EQ(keyPrize.currentBigPrizeId, "");
  EXPECT_EQ(keyPrize.currentBestPrizePosition, 0);
  EXPECT_TRUE(keyPrize.alreadyOpenedPrize.empty());
  EXPECT_EQ(PrefsMapper::Load<systems::SongScore>("a_b").rank, -1);
  EXPECT_EQ(PrefsMapper::Load<systems::SongScore>("a_b").star, 0);
  const auto settings = PrefsMapper::Load<services::SettingManager>();
  EXPECT_TRUE(settings._music);
  EXPECT_TRUE(settings._sfx);
  EXPECT_FALSE(settings._vibrator);
  EXPECT_FALSE(settings._fps);
  EXPECT_EQ(settings.Quality(), 0);
  // Loading is read-only: after all these loads of missing keys the store still holds none, so
  // defaults are not written back.
  EXPECT_EQ(E().Prefs().KeyCount(), 0u);
}

}  // namespace
