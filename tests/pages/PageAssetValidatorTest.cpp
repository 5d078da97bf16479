// The page asset's checks: each broken variant of the fixture gives its one line and nothing else.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages/asset/PageRequirements.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PageFixtures.h"

namespace {

using testsupport::PageFixtures;

struct ValidatorCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> replacements;
  std::vector<std::string> errors;
  std::vector<std::string> warnings = {};
  std::function<void()> require = {};
};

void PrintTo(const ValidatorCase& c, std::ostream* os) { *os << c.name; }

std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& replacements) {
  for (const auto& [from, to] : replacements) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
      ADD_FAILURE() << "\"" << from << "\" is not in the fixture exactly once";
      continue;
    }
    text.replace(at, from.size(), to);
  }
  return text;
}

const std::string kHome = "pages.json: viewPages[0] \"Home\"";
const std::string kStore = "pages.json: viewPages[1] \"Store\"";
const std::string kPlay = "pages.json: viewPages[2] \"Play\"";

const ValidatorCase kCases[] = {
    {"DuplicatePageNames", {{"\"name\": \"Play\"", "\"name\": \"Home\""}},
     {kHome + ": name: the page name \"Home\" is also used by viewPages[2] \"Home\"",
      "pages.json: viewPages[2] \"Home\": name: the page name \"Home\" is also used by viewPages[0] \"Home\""}},
    {"DuplicateStateNames",
     {{"\"template:fixture/ActiveSwitch\"}]}}", "\"template:fixture/ActiveSwitch\"}]}}, {\"viewState\": {\"name\": \"Lobby\"}}"}},
     {"pages.json: viewStates[0] \"Lobby\": name: the state name \"Lobby\" is also used by viewStates[1] \"Lobby\"",
      "pages.json: viewStates[1] \"Lobby\": name: the state name \"Lobby\" is also used by viewStates[0] \"Lobby\""}},
    {"UnknownState", {{"\"name\": \"Home\", \"viewState\": \"Lobby\"", "\"name\": \"Home\", \"viewState\": \"Lobbi\""}},
     {kHome + ": viewState: no state is named \"Lobbi\""}},
    {"MissingUIRoot", {{"\"UIRoot\": \"template:ui/UIRoot\",", ""}}, {"pages.json: globalSetting: UIRoot: missing"}},
    {"UIRootWithoutCanvas", {{"template:ui/UIRoot", "template:fixture/Row"}},
     {"pages.json: globalSetting: UIRoot: the root of template:fixture/Row has no Canvas"}},
    {"ItemWithoutTemplate", {{"\"template:fixture/Animator\"", "null"}},
     {kPlay + ".viewPageItems[0] \"ViewElement not Set\": viewElementObject: the item has no template"}},
    {"TemplateThatDoesNotExist", {{"template:fixture/Animator", "template:fixture/Nope"}},
     {kPlay + ".viewPageItems[0] \"60000001\": viewElementObject: template:fixture/Nope does not exist"}},
    {"TemplateWithoutViewElement", {{"template:fixture/Animator", "template:fixture/Empty"}},
     {kPlay + ".viewPageItems[0] \"fixture/Empty\": viewElementObject: the root of template:fixture/Empty has no ViewElement"}},
    {"TwoItemsWithOneName", {{"\"name\": \"Row\"", "\"name\": \"Panel\""}},
     {kHome + ".viewPageItems[1] \"Panel\": name: repeats the item name of viewPages[0] \"Home\".viewPageItems[0] \"Panel\""}},
    {"DuplicateId", {{"\"Id\": \"60000001\"", "\"Id\": \"40000002\""}},
     {kPlay + ".viewPageItems[0] \"fixture/Animator\": Id: repeats the id \"40000002\" of viewPages[0] \"Home\".viewPageItems[1] \"Row\""}},
    {"FirstSelectOfAnotherPage", {{"{\"viewPageItemId\": \"50000001\"}", "{\"viewPageItemId\": \"deadbeef\"}"}},
     {kStore + ": _firstSelectSetting: viewPageItemId \"deadbeef\" is no item of the page"}},
    {"StateNavigationOfAnotherItem", {{"[{\"viewPageItemId\": \"5a000001\"", "[{\"viewPageItemId\": \"50000001\""}},
     {kStore + ".navigationDatasForViewState[0]: viewPageItemId: \"50000001\" is no item of the page's state"}},
    {"BreakPointListedTwice", {{"[\"Single\", \"Wide\"]", "[\"Single\", \"Wide\", \"Single\"]"}},
     {"pages.json: globalSetting: userBreakPoints: \"Single\" is listed twice"}},
    {"TwoOutClips", {{"template:fixture/Animator", "template:fixture/AnimatorTwoOut"}},
     {kPlay + ".viewPageItems[0] \"fixture/AnimatorTwoOut\": viewElementObject: two animation clips of "
              "template:fixture/AnimatorTwoOut contain \"_Out\""}},
    {"RunTimeFieldIsUnknown", {{"\"sortingOrder\": 1", "\"sortingOrder\": 1, \"runtimeViewElement\": null"}},
     {kHome + ".viewPageItems[1] \"Row\": runtimeViewElement: unknown member"}},
    {"UnlistedBreakPoint", {{"\"breakPointName\": \"Wide\"", "\"breakPointName\": \"Tall\""}},
     {},
     {"pages.json: globalSetting: userBreakPoints: the break point \"Tall\" is used by an item but not listed"}},
    {"InactiveTemplateRoot", {{"template:fixture/Row", "template:fixture/InactiveRoot"}},
     {},
     {kHome + ".viewPageItems[1] \"Row\": viewElementObject: the root of template:fixture/InactiveRoot is inactive: its "
              "listeners would miss their first OnBeforeShow"}},
    {"SharedInjectableType", {{"template:fixture/UniqueState", "template:fixture/UniqueOther"}},
     {},
     {kHome + ".viewPageItems[0] \"Panel\": viewElementObject: template:fixture/UniquePanel carries a PanelInjectableA as "
              "template:fixture/UniqueOther does; the first met is registered"}},
    {"UnmetRequirement", {}, {"pages.json: viewPages: name: the game needs the page \"Result\""}, {},
     [] { pages::PageRequirements::RequirePage("Result", pages::PageRequirements::Kind::FullPage); }},
    {"MetRequirements", {}, {}, {}, [] {
       using R = pages::PageRequirements;
       R::RequirePage("Popup", R::Kind::Overlay);
       R::RequirePage("Lobby", R::Kind::State);
       R::RequireItem("Home", "Row");
       R::RequireItem("Lobby", "LobbyBG");
       R::RequireUniqueComponent("Home", "PanelInjectableB");
     }},
};

class PageAssetValidatorTest : public testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<ValidatorCase> {
 protected:
  ~PageAssetValidatorTest() override { pages::PageRequirements::ClearForTests(); }
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += "  " + l + "\n";
  return text;
}

TEST_P(PageAssetValidatorTest, GivesItsLinesAndNoOther) {
  const ValidatorCase& c = GetParam();
  if (c.require) c.require();
  const PageFixtures::Loaded loaded = PageFixtures::Load(Replaced(PageFixtures::FixtureAssetText(), c.replacements));
  EXPECT_EQ(loaded.errors, c.errors) << Joined(loaded.errors);
  EXPECT_EQ(loaded.warnings, c.warnings) << Joined(loaded.warnings);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageAssetValidatorTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ValidatorCase>& p) { return p.param.name; });

TEST(PageAssetFixture, TheFixtureGivesNoLine) {
  testsupport::HeadlessEngine engine;
  const PageFixtures::Loaded loaded = PageFixtures::Load(PageFixtures::FixtureAssetText());
  EXPECT_TRUE(loaded.errors.empty()) << Joined(loaded.errors);
  EXPECT_TRUE(loaded.warnings.empty()) << Joined(loaded.warnings);
}

}  // namespace
