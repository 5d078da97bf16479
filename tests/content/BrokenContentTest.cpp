// Each case takes the shipped set, makes one change, and must give its exact error line naming the file,
// the record and the field.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/DemoGamePlayData.h"
#include "content/load/ContentLoader.h"
#include "gameplay/arena/items/BombObject.h"
#include "gameplay/arena/items/BonusObjectTimerTrigger.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "screens/RegisterScreenTypes.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ShippedContent.h"

namespace {

using testsupport::ShippedContent;

// Feeds altered content to the loader and compares the error lines it collects. A table entry
// pairs a change to the texts with the lines expected, and a parameterised test runs each entry on
// its own fresh copy. Separate tests cover what does not fit the table: computed line and column
// positions, error counts, a removed file and a file type registered during the test. The mixer
// table works the other way round, leaving the texts alone and varying the registered asset
// instead.
struct BrokenCase {
  const char* name;
  std::function<void(ShippedContent&)> change;
  std::vector<std::string> lines;  // each must be among the errors
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += "  " + l + "\n";
  return text;
}

// The record part of an error line, shared by the cases. These stand above the table because it
// concatenates them during static initialisation, which runs from top to bottom within one source
// file.
const std::string kParade = "backgroundMusics[0] \"PaintParade_TheBlots\"";
const std::string kSlow = "backgroundMusics[1] \"SlowSplash_Harbour\"";
const std::string kTwoTeams = "playMode[0] \"TwoTeams\"";

const BrokenCase kCases[] = {
    {"UnknownMember", [](ShippedContent& s) { s.Replace("songs.json", "\"bpm\": 124", "\"bmp\": 124"); },
     {"songs.json: " + kParade + ": bmp: unknown member", "songs.json: " + kParade + ": bpm: missing"}},
    {"StringForANumber", [](ShippedContent& s) { s.Replace("songs.json", "\"bpm\": 124", "\"bpm\": \"fast\""); },
     {"songs.json: " + kParade + ": bpm: expected a number, got a string"}},
    // The JSON reader refuses it without a position of its own.
    {"ANumberTooLargeForADouble", [](ShippedContent& s) { s.Replace("songs.json", "\"bpm\": 124", "\"bpm\": 1e400"); },
     {"songs.json: backgroundMusics[0]: bpm: number overflow parsing '1e400' (line 12, column 18)"}},
    {"MissingBpm", [](ShippedContent& s) { s.Replace("songs.json", "\"bpm\": 124,\n      ", ""); },
     {"songs.json: " + kParade + ": bpm: missing"}},
    {"UnknownEnumName", [](ShippedContent& s) { s.Replace("currencies.json", "\"type\": \"Key\"", "\"type\": \"Purpel\""); },
     {"currencies.json: datas[2]: type: \"Purpel\" is not a Currency.Type"}},
    {"UnderscoreInAModeId", [](ShippedContent& s) { s.Replace("modes.json", "\"id\": \"TwoTeams\"", "\"id\": \"Two_Teams\""); },
     {"modes.json: playMode[0] \"Two_Teams\": id: a mode id must not contain \"_\""}},
    {"SemicolonInASongId",
     [](ShippedContent& s) { s.Replace("songs.json", "\"id\": \"PaintParade_TheBlots\"", "\"id\": \"a;b\""); },
     {"songs.json: backgroundMusics[0] \"a;b\": id: an id must not contain \".\" or \";\""}},
    {"DuplicateSongId",
     [](ShippedContent& s) { s.Replace("songs.json", "\"id\": \"SlowSplash_Harbour\"", "\"id\": \"PaintParade_TheBlots\""); },
     {"songs.json: backgroundMusics[1] \"PaintParade_TheBlots\": id: repeats the id of " + kParade}},
    {"ClipShorterThanTheEnding",
     [](ShippedContent& s) {
       s.Replace("songs.json", "\"seconds\": 75", "\"seconds\": 70");
       s.Replace("songs.json", "\"endingTimeCode\": 70", "\"endingTimeCode\": 72");
     },
     {"songs.json: " + kSlow + ": song: clip length 70 s must exceed endingTimeCode 72 s"}},
    {"CleanUpCodeZero", [](ShippedContent& s) { s.Replace("songs.json", "\"cleanUpTiming1\": 25", "\"cleanUpTiming1\": 0"); },
     {"songs.json: " + kParade + ": cleanUpTiming1: clean-up at 0 s comes too early: it must be after 3 beats + 1 s (2.452 s)"}},
    {"CleanUpPastTheEnding",
     [](ShippedContent& s) { s.Replace("songs.json", "\"cleanUpTiming2\": 62", "\"cleanUpTiming2\": 73"); },
     {"songs.json: " + kParade + ": cleanUpTiming2: clean-up at 73 s runs until 75.798 s, past endingTimeCode 75 s"}},
    {"OneName",
     [](ShippedContent& s) {
       s.Replace("player.json", "\"Blotty\", \"Inkwell\", \"Splatbert\", \"Drippy\", \"Smudge\", \"Puddles\", \"Swash\", \"Dotty\"",
                 "\"Blotty\"");
     },
     {"player.json: PlayerSystem: names: at least 2 names are needed, found 1"}},
    {"NoItemTip",
     [](ShippedContent& s) {
       std::string& tips = s.File("tips.json");
       tips = "{\"$type\": \"ItemTips\", \"version\": 1, \"itemTips\": []}";
     },
     {"tips.json: ItemTips: itemTips: at least 1 item tip is needed"}},
    {"CleanUpModeWithoutDyeObjects",
     [](ShippedContent& s) {
       std::string& modes = s.File("modes.json");
       modes.replace(modes.find("\"dyeLayer\": \"All\""), 17, "\"dyeLayer\": \"Player\"");
     },
     {"modes.json: " + kTwoTeams + ": dyeLayer: a mode with needCleanUp must let DyeObject paint (the sweep paints as a dye object)"}},
    {"SkillsWithoutNoSkill",
     [](ShippedContent& s) {
       std::string& skills = s.File("skills.json");
       const std::size_t from = skills.find("    {\n      \"id\": \"NoSkill\"");
       const std::size_t to = skills.find("    {\n      \"id\": \"Giant\"");
       skills.erase(from, to - from);
     },
     {"skills.json: SkillSystem: skillDatas: skills must be NoSkill, Giant, Acc, Bomb, TimeBomb, Shoot in that order, "
      "found Giant, Acc, Bomb, TimeBomb, Shoot"}},
    {"SkillsOutOfOrder",
     [](ShippedContent& s) {
       s.Replace("skills.json", "\"id\": \"Acc\"", "\"id\": \"ACC\"");
       s.Replace("skills.json", "\"id\": \"Giant\"", "\"id\": \"Acc\"");
       s.Replace("skills.json", "\"id\": \"ACC\"", "\"id\": \"Giant\"");
       s.Replace("skills.json", "\"currency\": \"Skill_Giant\"", "\"currency\": \"SKILL_ACC\"");
       s.Replace("skills.json", "\"currency\": \"Skill_Acc\"", "\"currency\": \"Skill_Giant\"");
       s.Replace("skills.json", "\"currency\": \"SKILL_ACC\"", "\"currency\": \"Skill_Acc\"");
     },
     {"skills.json: SkillSystem: skillDatas: skills must be NoSkill, Giant, Acc, Bomb, TimeBomb, Shoot in that order, "
      "found NoSkill, Acc, Giant, Bomb, TimeBomb, Shoot"}},
    {"EightPresets",
     [](ShippedContent& s) {
       s.Replace("prizes.json", "    {\"amount\": 20, \"type\": \"Coin\"},\n", "");
       s.Replace("prizes.json", "    {\"amount\": 30, \"type\": \"Coin\"},\n", "");
     },
     {"prizes.json: KeyPrizeSystem: prizePresets: at least 9 presets are needed, found 8"}},
    {"MissingAiAsset",
     [](ShippedContent& s) {
       std::string& modes = s.File("modes.json");
       modes.replace(modes.find("asset:ai/Default"), 16, "asset:ai/Nope");
     },
     {"modes.json: " + kTwoTeams + ": ai: asset:ai/Nope does not exist"}},
    {"SkinIdNotItsIndex", [](ShippedContent& s) { s.Replace("skins.json", "\"id\": \"E_02\"", "\"id\": \"E_01\""); },
     {"skins.json: eyesData[2] \"E_01\": id: must be \"E_02\" (E_ and its index in two digits)"}},
    {"SixTeams", [](ShippedContent& s) { s.Replace("modes.json", "\"teams\": 2,", "\"teams\": 6,"); },
     {"modes.json: " + kTwoTeams + ": teams: must be 1 to 5, found 6",
      "modes.json: " + kTwoTeams + ": teams: teams × players must be at most 6, found 18"}},
    {"AVideoClip",
     [](ShippedContent& s) {
       std::string& tips = s.File("tips.json");
       tips.replace(tips.find("\"videoClip\": null"), 17, "\"videoClip\": \"clip:Intro\"");
     },
     {"tips.json: itemTips[0]: videoClip: must be null: there is no video layer"}},
    {"AMissingTerm",
     [](ShippedContent& s) { s.Replace("translations.json", "\"Mode/Des_CoOp\"", "\"Mode/Description_CoOp\""); },
     {"modes.json: playMode[3] \"CoOp\": id: the term \"Mode/Des_CoOp\" is not in the default language of translations.json"}},
    {"NoEnergyPattern",
     [](ShippedContent& s) {
       s.File("bonus.json") =
           "{\"$type\": \"BonusObjectSetting\", \"version\": 1, \"energySettings\": [{\"pattern\": []}], "
           "\"bonusObjects\": []}";
     },
     {"bonus.json: BonusObjectSetting: energySettings: at least one entry needs a non-empty pattern"}},
    {"TwoBonusObjectsOfOneType",
     [](ShippedContent& s) {
       s.Replace("bonus.json", "{\"template\": \"template:item/Key\", \"type\": \"Key\"}",
                 "{\"template\": \"template:item/Key\", \"type\": \"Coin\"}");
     },
     {"bonus.json: bonusObjects[4]: type: repeats the type Coin of bonusObjects[0]"}},
    {"ABombItemWithoutItsBlob",
     [](ShippedContent& s) {
       engine::Template::Define("test/BareBomb", [](engine::Node& root) { root.AddComponent<gameplay::BombObject>(); });
       s.Replace("bonus.json", "\"template:item/Bomb\"", "\"template:test/BareBomb\"");
     },
     {"bonus.json: bonusObjects[1]: template: template:test/BareBomb has a BombObject without its template"}},
    {"ATimerWithoutABomb",
     [](ShippedContent& s) {
       engine::Template::Define("test/LoneTimer",
                                [](engine::Node& root) { root.AddComponent<gameplay::BonusObjectTimerTrigger>(); });
       s.Replace("skills.json", "\"template:skill/TimeBomb\"", "\"template:test/LoneTimer\"");
     },
     {"skills.json: skillDatas[4] \"TimeBomb\": template: template:test/LoneTimer has a BonusObjectTimerTrigger without a "
      "BombObject"}},
    {"AnEnergyStepThatIsNotTwoInts",
     [](ShippedContent& s) { s.Replace("bonus.json", "[[0, 0]]", "[[0.5, 0]]"); },
     {"bonus.json: energySettings[0]: pattern: item 0: expected a whole number, got 0.5"}},
    {"AParamThatShowsMore",
     [](ShippedContent& s) { s.Replace("translations.json", "\"Param\": \"{[Param]}\"", "\"Param\": \"Name: {[Param]}\""); },
     {"translations.json: languages.en: Param: the term \"Param\" must translate to exactly \"{[Param]}\""}},
    {"ACountDownWithoutItsTime",
     [](ShippedContent& s) { s.Replace("translations.json", "\"OK ({[time]})\"", "\"OK\""); },
     {"translations.json: languages.en: AutoClose: the term \"AutoClose\" must hold \"{[time]}\""}},
    {"AMessageBoxPageWithoutTheBox",
     [](ShippedContent& s) {
       screens::RequireScreenPages();
       s.Replace("pages.json", "\"template:ui/MessageBox\"", "\"template:ui/Tutorial\"");
     },
     {"pages.json: viewPages: viewPageItems: the game needs a unique element with a UI_MessageBox in \"MessageBox\""}},
};

class BrokenContentTest : public testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<BrokenCase> {};

// Further errors are allowed here, because a change can upset other checks as well; the mixer test
// below demands an exact list.
TEST_P(BrokenContentTest, GivesItsExactErrorLine) {
  ShippedContent shipped;
  GetParam().change(shipped);
  const content::ContentLoadResult result = shipped.Load();
  for (const std::string& line : GetParam().lines) {
    EXPECT_NE(std::find(result.errors.begin(), result.errors.end(), line), result.errors.end())
        << "wanted: " << line << "\ngot:\n" << Joined(result.errors);
  }
}

// The entry's name becomes the last part of the test name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& p) { return p.param.name; });

class ContentSyntaxTest : public testsupport::HeadlessEngineTest {};

TEST_F(ContentSyntaxTest, ASyntaxErrorNamesItsLineAndColumn) {
  ShippedContent shipped;
  std::string& modes = shipped.File("modes.json");
  // An extra comma after the first "teams": the parser fails at the second comma.
  const std::size_t at = modes.find("\"teams\": 2,") + std::string("\"teams\": 2,").size();
  // Puts the second comma at offset at, the character the parser is expected to point to.
  modes.insert(at, ",");
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (modes[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  const std::string prefix =
      "modes.json:" + std::to_string(line) + ":" + std::to_string(at - lineStart + 1) + ": syntax error: ";
  const content::ContentLoadResult result = shipped.Load();
  ASSERT_FALSE(result.errors.empty());
  // rfind at position 0 is a starts-with test; the parser's own wording after the prefix is left
  // open.
  EXPECT_EQ(result.errors.front().rfind(prefix, 0), 0u) << result.errors.front() << "\nwanted " << prefix;
  // The broken file's type is not reported missing as well, and other files still load and are checked.
  for (const auto& e : result.errors) EXPECT_EQ(e.find("the file is missing"), std::string::npos) << e;
}

TEST_F(ContentSyntaxTest, SeveralErrorsInOneFileComeTogether) {
  ShippedContent shipped;
  shipped.Replace("songs.json", "\"bpm\": 124", "\"bmp\": 124");
  shipped.Replace("songs.json", "\"requireCoin\": 300", "\"requireCoin\": 3.5");
  const content::ContentLoadResult result = shipped.Load();
  std::size_t inSongs = 0;
  // The space after the colon keeps out syntax errors, whose lines go on with a line number. The
  // comparison adds 1 or 0.
  for (const auto& e : result.errors) inSongs += e.rfind("songs.json: ", 0) == 0;
  // The three are the unknown bmp, the missing bpm and a requireCoin that is not a whole number.
  EXPECT_EQ(inSongs, 3u) << Joined(result.errors);
}

TEST_F(ContentSyntaxTest, AMissingFileAndAWrongVersionAreReported) {
  ShippedContent shipped;
  // The expected line names a file that is no longer there, together with its type, so the loader
  // has to know beforehand which files belong to the set.
  shipped.Files().erase("chests.json");
  shipped.Replace("ai.json", "\"version\": 1", "\"version\": 2");
  const content::ContentLoadResult result = shipped.Load();
  EXPECT_NE(std::find(result.errors.begin(), result.errors.end(), "chests.json: ChestSystem: -: the file is missing"),
            result.errors.end())
      << Joined(result.errors);
  EXPECT_NE(std::find(result.errors.begin(), result.errors.end(), "ai.json: PlayerAIModules: version: must be 1, found 2"),
            result.errors.end())
      << Joined(result.errors);
}

}  // namespace

namespace {

class ContentFileTypesTest : public testsupport::HeadlessEngineTest {};

TEST_F(ContentFileTypesTest, AnotherTypeGoesToItsOwnLoaderOrIsAnError) {
  ShippedContent shipped;
  shipped.Files()["page.json"] = "{\"$type\": \"PageAsset\", \"version\": 1, \"pages\": [\"Home\"]}";
  content::ContentLoadResult unknown = shipped.Load();
  EXPECT_NE(std::find(unknown.errors.begin(), unknown.errors.end(), "page.json: PageAsset: $type: no loader reads this type"),
            unknown.errors.end())
      << Joined(unknown.errors);

  std::vector<std::string> pages;
  // The handler reads only pages; $type and version are left to the loader, as the second load
  // without errors shows.
  content::ContentLoader::RegisterFileType("PageAsset", [&](content::JsonRecord& root, content::GameContent&) {
    root.Required("pages", pages);
  });
  content::ContentLoadResult known = shipped.Load();
  EXPECT_TRUE(known.errors.empty()) << Joined(known.errors);
  EXPECT_EQ(pages, std::vector<std::string>{"Home"});
}

}  // namespace

namespace {

// The audio player's mixer is part of what loaded content needs; each case registers a faulty one.
struct MixerCase {
  const char* name;
  std::function<void()> registerMixer;
  std::string line;
};

// Builds a mixer in which each named group has an exposed parameter of the same name, and
// registers it. The mixer is returned because the registry was given this same object: a case can
// add its fault after registration and the loader still meets it.
audio::AudioMixer* Mixer(const std::vector<const char*>& groups) {
  auto* mixer = engine::DataAsset::Create<audio::AudioMixer>();
  for (const char* g : groups) mixer->ExposeParameter(g, mixer->AddGroup(g));
  engine::AssetRegistry::Add("SimpleAudio/Mixer", mixer);
  return mixer;
}

const std::string kMixer = "SimpleAudio/Mixer: ";

// Each entry must lead to a single error line, so it keeps the other rules intact. A missing Voice
// group counts once, although its parameter is missing too.
const MixerCase kMixerCases[] = {
    {"None", [] {}, kMixer + "AudioMixer: -: the mixer is not registered"},
    {"NotAMixer",
     [] { engine::AssetRegistry::Add("SimpleAudio/Mixer", engine::DataAsset::Create<content::DemoGamePlayData>()); },
     kMixer + "AudioMixer: -: the asset of this name is not a mixer"},
    {"NoVoice", [] { Mixer({"Music", "LobbyMusic", "Sfx"}); }, kMixer + "Master: Voice: no group of this name"},
    {"MusicTwice", [] { Mixer({"Music", "LobbyMusic", "Sfx", "Voice"})->AddGroup("Music"); },
     kMixer + "Master: Music: more than one group of this name"},
    {"VoiceUnderSfx",
     [] {
       // Voice is left out of the helper's list, because the helper adds its groups without a
       // parent; here it goes under Sfx.
       audio::AudioMixer* m = Mixer({"Music", "LobbyMusic", "Sfx"});
       m->ExposeParameter("Voice", m->AddGroup("Voice", m->FindMatchingGroups("Sfx").front()));
     },
     kMixer + "Master: Voice: the group is not under the master"},
    {"VoiceNotExposed",
     [] {
       audio::AudioMixer* m = Mixer({"Music", "LobbyMusic", "Sfx"});
       m->AddGroup("Voice");
     },
     kMixer + "parameters: Voice: not exposed"},
    {"VoiceNamesSfx",
     [] {
       audio::AudioMixer* m = Mixer({"Music", "LobbyMusic", "Sfx"});
       m->AddGroup("Voice");
       // The parameter has the right name but is tied to the Sfx group.
       m->ExposeParameter("Voice", m->FindMatchingGroups("Sfx").front());
     },
     kMixer + "parameters: Voice: names another group than \"Voice\""},
};

class MixerContentTest : public testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<MixerCase> {};

TEST_P(MixerContentTest, GivesItsExactErrorLineAndNoOther) {
  ShippedContent shipped;
  // Has to run before the load, which checks for the mixer under its registered name.
  GetParam().registerMixer();
  const content::ContentLoadResult result = content::ContentLoader::LoadTexts(shipped.Files());
  // Compares whole lists, so an additional error fails the case just as a missing one does.
  EXPECT_EQ(result.errors, std::vector<std::string>{GetParam().line}) << Joined(result.errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerContentTest, ::testing::ValuesIn(kMixerCases),
                         [](const ::testing::TestParamInfo<MixerCase>& p) { return p.param.name; });

}  // namespace
