// The profile, the play modes and the skin changes of PlayerSystem, over the SQLite store and the
// recording seams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/PrefsEntry.h"
#include "systems/persistence/PrefsMapper.h"
#include "tests/support/GameSystemsTest.h"

namespace {

using systems::ColorType;
using ::testing::ElementsAre;
using testsupport::GameSystemsTest;

// Keys come back in the order Entries() yields them, and the tests below compare that order as
// well as the content.
std::vector<std::string> Keys(const prefs::PrefsStore& store) {
  std::vector<std::string> keys;
  for (const prefs::PrefsEntry& entry : store.Entries()) keys.push_back(entry.key);
  return keys;
}

class PlayerSystemTest : public GameSystemsTest {};

TEST_F(PlayerSystemTest, FirstStartWritesTheProfileAndTheKeyPrizeOnly) {
  // The fixture has already started the world, so these are the entries of a first start on an
  // empty store.
  const prefs::PrefsStore& store = world.Store();
  // ElementsAre wants exactly these keys in this order, so one more entry written at start-up,
  // such as a play mode or a skill level, fails here.
  EXPECT_THAT(Keys(store),
              ElementsAre("__entity.KeyPrizeStatus.__single.currentBestPrizePosition",
                          "__entity.KeyPrizeStatus.__single.currentBigPrizeId", "__entity.PlayerStatus.__single.color",
                          "__entity.PlayerStatus.__single.eyeId", "__entity.PlayerStatus.__single.mouthId",
                          "__entity.PlayerStatus.__single.playerName", "__entity.PlayerStatus.__single.skillId"));
  // The digits are drawn at random, so the test pins the shape of the name and not its value.
  const std::string name = store.GetString("__entity.PlayerStatus.__single.playerName");
  EXPECT_TRUE(std::regex_match(name, std::regex("^Murlo_[0-9]{4}$"))) << name;
  EXPECT_EQ(store.GetString("__entity.PlayerStatus.__single.color"), "Yellow");
  EXPECT_EQ(store.GetString("__entity.PlayerStatus.__single.eyeId"), "E_00");
  EXPECT_EQ(store.GetString("__entity.PlayerStatus.__single.mouthId"), "M_00");
  // The fallback of -1 tells a stored 0 apart from a missing key.
  EXPECT_EQ(store.GetInt("__entity.PlayerStatus.__single.skillId", -1), 0);
  EXPECT_EQ(world.Player().GetCurrentPlayMode().id, "TwoTeams");
}

TEST_F(PlayerSystemTest, RestartKeepsTheProfileAndWritesNoNewName) {
  // Name and keys are copied before the restart, so the later comparisons do not read the
  // restarted system twice.
  const std::string name = world.Player().GetPlayerName();
  const std::vector<std::string> keys = Keys(world.Store());
  world.SetSeed(99);  // a new name would differ
  world.Restart();
  EXPECT_EQ(world.Player().GetPlayerName(), name);
  EXPECT_EQ(world.Store().GetString("__entity.PlayerStatus.__single.playerName"), name);
  EXPECT_EQ(world.Player().GetPlayerColor(), ColorType::Yellow);
  EXPECT_EQ(world.Player().GetPlayerEyeID(), "E_00");
  EXPECT_EQ(world.Player().GetPlayerMouthID(), "M_00");
  // Equal key lists show that loading an existing profile adds no entry and drops none.
  EXPECT_EQ(Keys(world.Store()), keys);
}

TEST_F(PlayerSystemTest, ProfileChangesSurviveARestart) {
  world.Player().ChangePlayerName("Alice");
  world.Player().ApplySkin("E_01", "M_01", ColorType::Pink);
  world.Player().ApplySkill(systems::SkillType::Bomb);
  world.Restart();
  // The status is fetched after the restart, so the values below come from the store and not from
  // the calls above.
  const systems::PlayerStatus& status = world.Player().GetPlayerStatus();
  EXPECT_EQ(status.playerName, "Alice");
  EXPECT_EQ(status.eyeId, "E_01");
  EXPECT_EQ(status.mouthId, "M_01");
  EXPECT_EQ(status.color, ColorType::Pink);
  EXPECT_EQ(status.skillId, 3);
  // The integer getters give the number in the id, so E_01 reads as 1.
  EXPECT_EQ(world.Player().GetPlayerEyeIDInt(), 1);
  EXPECT_EQ(world.Player().GetPlayerMouthIDInt(), 1);
}

TEST_F(PlayerSystemTest, ApplySkinWithoutANetworkOnlyTouchesThePlayerAndThePreview) {
  // A local player exists but no client is active, which separates the local part of a skin change
  // from the network part.
  world.LocalPlayer().hasLocalPlayer = true;
  world.LocalPlayer().seat = 2;
  world.Player().ApplySkin("E_01", "", ColorType::Blue);
  // The 0 is the mouth, for which an empty id was passed while M_00 was stored. It stands last in
  // ApplyLocalSkin and first in SetPreviewSkin, so the two seams take their arguments in opposite
  // order.
  EXPECT_THAT(Calls().Calls(), ElementsAre("ApplyLocalSkin(1,1,0)", "SetPreviewSkin(0,1,1)"));
  EXPECT_EQ(world.Store().GetString("__entity.PlayerStatus.__single.color"), "Blue");
}

TEST_F(PlayerSystemTest, ApplySkinWithAnActiveClientSendsTheSkinToTheServer) {
  world.LocalPlayer().hasLocalPlayer = true;
  world.LocalPlayer().seat = 2;
  world.Network().clientActive = true;
  world.Player().ApplySkin("E_01", "", ColorType::Blue);
  // The server call comes after both local ones and puts the seat, 2, in front of the same three
  // values that ApplyLocalSkin gets.
  EXPECT_THAT(Calls().Calls(),
              ElementsAre("ApplyLocalSkin(1,1,0)", "SetPreviewSkin(0,1,1)", "SendChangeSkinToServer(2,1,1,0)"));
}

TEST_F(PlayerSystemTest, ApplySkinWithoutALocalPlayerNeitherAppliesNorSends) {
  // The client is active here, so the absent send is due to the missing local player and not to
  // the network. The preview is still refreshed, from the stored defaults.
  world.Network().clientActive = true;
  world.Player().ApplySkin("", "", std::nullopt);
  EXPECT_THAT(Calls().Calls(), ElementsAre("SetPreviewSkin(0,0,0)"));
}

TEST_F(PlayerSystemTest, ApplySkinKeepsTheColourForAValueOutsideTheColours) {
  // One value lies above the colours and one below, so both ends of the range check are covered.
  for (int colour : {7, -2}) {
    world.Player().ApplySkin("", "", static_cast<ColorType>(colour));
    EXPECT_EQ(world.Player().GetPlayerColor(), ColorType::Yellow) << colour;
  }
  // Each refused value logs its own warning, hence two.
  EXPECT_EQ(LoggedCount(engine::LogLevel::Warning, "is out of range; the stored colour is kept"), 2u);
  // NoColor counts as a colour of the range: it is stored and does not fall back to the old one.
  world.Player().ApplySkin("", "", ColorType::NoColor);
  EXPECT_EQ(world.Player().GetPlayerColor(), ColorType::NoColor);
}

TEST_F(PlayerSystemTest, SetPlayModeAnnouncesOnlyWhileTheServerRuns) {
  struct Case {
    bool server;
    int connections;
    std::vector<std::string> calls;
  };
  // Without a server the mode changes silently. With one connection the mode and the count text go
  // out, and the colour refresh joins them, between the two, at two connections.
  const std::vector<Case> cases = {
      {false, 0, {}},
      {true, 1, {"SendCurrentModeToAll(CoOp)", "SetPlayerCountText()"}},
      {true, 2, {"SendCurrentModeToAll(CoOp)", "RefreshAllPlayerColor()", "SetPlayerCountText()"}},
  };
  for (const Case& c : cases) {
    Calls().Clear();
    // Going back to TwoTeams makes the switch to CoOp a real change in each case. It still runs
    // under the network flags of the previous case, so its calls are cleared before the measured
    // part.
    world.Player().SetPlayMode("TwoTeams");
    Calls().Clear();
    world.Network().serverActive = c.server;
    world.Network().connections = c.connections;
    world.Player().SetPlayMode("CoOp");
    EXPECT_EQ(world.Player().GetCurrentPlayMode().id, "CoOp");
    EXPECT_EQ(Calls().Calls(), c.calls) << c.server << " " << c.connections;
  }
}

TEST_F(PlayerSystemTest, AnUnknownPlayModeIsRefusedAndTheModeKept) {
  ExpectError("No match playmode found");
  // With the server running an accepted mode would be announced, so the empty call list below
  // shows that the refusal comes first.
  world.Network().serverActive = true;
  world.Player().SetPlayMode("Nope");
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "No match playmode found"));
  EXPECT_EQ(world.Player().GetCurrentPlayMode().id, "TwoTeams");
  EXPECT_TRUE(Calls().Calls().empty());
}

TEST_F(PlayerSystemTest, ThePlayModeIsNotStored) {
  world.Player().SetPlayMode("CoOp");
  world.Restart();
  // The mode falls back to the starting one, which fits the first test, where no mode key is
  // written.
  EXPECT_EQ(world.Player().GetCurrentPlayMode().id, "TwoTeams");
}

TEST_F(PlayerSystemTest, NamesAreCleanedBeforeTheyAreStored) {
  struct Case {
    std::string input;
    std::string stored;
  };
  std::string cjk21;
  std::string cjk20;
  // The character takes three bytes, so 21 of them are 63 bytes. Keeping 20 characters, or 60
  // bytes, shows that the limit counts characters and never cuts inside one.
  for (int i = 0; i < 21; ++i) {
    cjk21 += "\xe5\xa1\x97";  // 塗
    if (i < 20) cjk20 += "\xe5\xa1\x97";
  }
  // Markup is kept as plain text and cut like other names: the colour tag example has 22
  // characters and loses its last two. In the last case 19 letters, a space and b make 21; the cut
  // to 20 leaves a trailing space, so trimming must also happen after the cut. The literal with
  // NEL is split because b would otherwise be read as part of the hex escape.
  const std::vector<Case> cases = {
      {"  Alice  ", "Alice"},
      {"Al\tice\n", "Alice"},
      {"<color=red>Bob</color>", "<color=red>Bob</colo"},
      {std::string(25, 'a'), std::string(20, 'a')},
      {cjk21, cjk20},
      {"   ", ""},
      {"Bad\xff\xfeName", "BadName"},
      {"\xc0\xafX", "X"},  // an overlong "/" is not UTF-8
      {"a\xc2\x85"
       "b\x7f",
       "ab"},                              // NEL and DEL are control characters
      {"\xe3\x80\x80Zoe\xc2\xa0", "Zoe"},  // ideographic and no-break spaces trim
      {std::string(19, 'a') + " b", std::string(19, 'a')},
  };
  for (const Case& c : cases) {
    // The return value is the cleaned name, the same text that is stored. A name of spaces is
    // accepted and becomes empty.
    EXPECT_EQ(world.Player().ChangePlayerName(c.input), c.stored) << c.input;
    EXPECT_EQ(world.Store().GetString("__entity.PlayerStatus.__single.playerName"), c.stored) << c.input;
  }
}

TEST_F(PlayerSystemTest, AStoredNameGoesThroughTheRulesBeforeUseAndIsLoggedOnce) {
  const std::string key = "__entity.PlayerStatus.__single.playerName";
  // Written by something other than ChangePlayerName: a control character, rich text and too long.
  world.Store().SetString(key, "\x1b[31m<b>Eve</b> the very long name");
  ASSERT_TRUE(world.Store().Save());
  world.Restart();
  const std::string clean = "[31m<b>Eve</b> the v";
  EXPECT_EQ(world.Player().GetPlayerName(), clean);
  EXPECT_EQ(world.Store().GetString(key), clean);
  EXPECT_EQ(LoggedCount(engine::LogLevel::Warning, "the stored name"), 1u);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "[31m<b>Eve</b> the very long name\" was changed to \"" + clean + "\""));
  world.Restart();
  EXPECT_EQ(world.Player().GetPlayerName(), clean);
  EXPECT_EQ(LoggedCount(engine::LogLevel::Warning, "the stored name"), 1u);
}

TEST_F(PlayerSystemTest, ApplySkillStoresTheTypeAndAMissingSkillThrows) {
  world.Player().ApplySkill(systems::SkillType::Shoot);
  EXPECT_EQ(world.Store().GetInt("__entity.PlayerStatus.__single.skillId", -1), 5);
  // The throw must come before the id is written, or the profile would point at a skill that does
  // not exist; the 5 from the call above stays.
  EXPECT_THROW(world.Player().ApplySkill(static_cast<systems::SkillType>(9)), engine::Error);
  EXPECT_EQ(world.Player().GetPlayerStatus().skillId, 5);
}

TEST_F(PlayerSystemTest, EveryNameCanBePicked) {
  std::set<std::string> seen;
  // With two names in the content, 200 even draws miss one with negligible probability, and the
  // set equality also rules out a third.
  for (int i = 0; i < 200; ++i) seen.insert(world.Player().GetRandomName());
  EXPECT_EQ(seen, (std::set<std::string>{"Blotty", "Inkwell"}));
}

TEST_F(PlayerSystemTest, TheRandomBonusComesFromTheModesList) {
  std::set<systems::BonusType> seen;
  for (int i = 0; i < 100; ++i) seen.insert(world.Player().GetCurrentPlayMode().GetRandomBonus());
  EXPECT_EQ(seen, (std::set<systems::BonusType>{systems::BonusType::Coin, systems::BonusType::Key}));
  // A default-constructed mode, not filled from the content, still answers, with Coin.
  EXPECT_EQ(systems::PlayModeData{}.GetRandomBonus(), systems::BonusType::Coin);
}

}  // namespace
