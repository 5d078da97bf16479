// Terms by language with placeholders filled in one pass, the fall-back to the default language and to
// the term, logged once; a language change re-localizes every live text at once.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/ui/localization/Localization.h"
#include "platform/ui/localization/LocalizationParameters.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/localization/Translations.h"
#include "platform/ui/text/Label.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

using testsupport::UiBuild;
using testsupport::UiPlace;

// Checks how terms become shown text: lookup by language, filling of placeholders, fall-back, and
// the refresh of live texts. The fixture loads a test file, whose path is built here from the
// source directory, and installs it in the shared Localization object before each test. Text then
// creates a label with a localized component, and Shown reads what the label displays. Expected
// errors are declared ahead of the call that logs them. The last tests read malformed input and
// the shipped translations.
std::string TestFile() {
  return (std::filesystem::path(MURLO_SOURCE_DIR) / "tests" / "platform" / "ui" / "data" / "test_translations.json").string();
}

// Shares its name with ui::Localization, so the tests must write that one with its namespace.
class Localization : public testsupport::HeadlessEngineTest {
 protected:
  // LoadFile logs both errors, so they are expected first. Loading still succeeds: the bad entries
  // are dropped and the rest is installed.
  Localization() {
    ExpectError("languages.bad: expected an object");
    ExpectError("languages.zh-TW.terms.Broken: expected a text");
    translations = ui::Translations::LoadFile(TestFile());
    ui::Localization::Current().SetTranslations(translations);
    canvas = UiBuild::Canvas("Canvas");
  }

  // The component goes on the label's own node, because Shown finds the label through it.
  ui::LocalizedText* Text(const std::string& term) {
    ui::Label* label = UiBuild::Label("Text", canvas, UiPlace::Centre(800, 100), "", 20);
    auto* text = label->GetNode().AddComponent<ui::LocalizedText>();
    text->SetTerm(term);
    return text;
  }
  // Reads the displayed text, in which markup is gone: bold tags around x leave just x.
  static std::string Shown(const ui::LocalizedText* t) { return t->GetComponent<ui::Label>()->ShownText(); }

  ui::Translations* translations = nullptr;
  engine::Node* canvas = nullptr;
};

struct TermCase {
  const char* term;
  std::vector<std::pair<std::string, std::string>> parameters;
  const char* shown;
};

// A value goes in as it stands and is not scanned again, so a parameter whose value is its own
// placeholder stays visible instead of filling itself without end. A placeholder with no
// parameter, such as b in the third case, is left in the text.
TEST_F(Localization, PlaceholdersAreFilledOnce) {
  const TermCase cases[] = {
      {"Param", {{"Param", "Ann"}}, "Ann"},
      {"Room", {{"code", "123456"}}, "Room code: 123456"},
      {"X", {{"a", "1"}}, "1 and {[b]}"},
      {"Param", {{"Param", "{[Param]}"}}, "{[Param]}"},
      {"Param", {{"Param", "<b>x</b>"}}, "x"},
  };
  for (const TermCase& c : cases) {
    SCOPED_TRACE(c.term);
    ui::LocalizedText* text = Text(c.term);
    auto* parameters = text->GetNode().AddComponent<ui::LocalizationParameters>();
    for (const auto& [name, value] : c.parameters) parameters->SetParameter(name, value);
    // The parameters came after the term and no Relocalize follows, so the label must already be
    // up to date.
    EXPECT_EQ(Shown(text), c.shown);
  }
}

TEST_F(Localization, AMissingTermShowsItselfAndWarnsOnce) {
  ui::LocalizedText* text = Text("Nope/Term");
  EXPECT_EQ(Shown(text), "Nope/Term");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ui::Localization::Current().Translate("Nope/Term"), "Nope/Term");
  text->Relocalize();
  // The label, three lookups and Relocalize all ask for the same term, but a term warns once per
  // language.
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 1u);
  // In another language it warns once more, and falls back to the default language's text.
  ASSERT_TRUE(ui::Localization::Current().SetLanguage("zh-TW"));
  // Takes the count from two to three: the language change already warned for Nope/Term by
  // re-localizing the live text, and a fall-back to the default language warns as well.
  EXPECT_EQ(ui::Localization::Current().Translate("OnlyEnglish"), "Only in English");
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 3u);  // Nope/Term and OnlyEnglish in zh-TW
  std::string out;
  // A text found by fall-back counts as translated; a term missing from the default language too
  // does not.
  EXPECT_TRUE(ui::Localization::Current().TryTranslate("OnlyEnglish", out));
  EXPECT_FALSE(ui::Localization::Current().TryTranslate("Nope/Term", out));
}

TEST_F(Localization, CodeFillsItsOwnPlaceholders) {
  std::string text = ui::Localization::Current().Translate("AutoClose");
  EXPECT_EQ(text, "OK ({[time]})");
  // The placeholder is 8 characters long with its braces and brackets. Translate returns it
  // untouched, so the caller can put in its own value.
  text.replace(text.find("{[time]}"), 8, "3");
  EXPECT_EQ(text, "OK (3)");
}

TEST_F(Localization, ALanguageChangeRelocalizesEveryLiveTextAtOnce) {
  ui::LocalizedText* a = Text("Hello");
  ui::LocalizedText* b = Text("Hello");
  ui::LocalizedText* hidden = Text("Hello");
  // An inactive text is left out of the language change and keeps the old language until it is
  // enabled.
  hidden->GetNode().SetActive(false);
  EXPECT_EQ(Shown(a), "Hello");
  ASSERT_TRUE(ui::Localization::Current().SetLanguage("zh-TW"));
  EXPECT_EQ(ui::Localization::Current().CurrentLanguage(), "zh-TW");
  EXPECT_EQ(Shown(a), "你好");
  EXPECT_EQ(Shown(b), "你好");
  EXPECT_EQ(Shown(hidden), "Hello");
  hidden->GetNode().SetActive(true);  // re-localizes when enabled
  EXPECT_EQ(Shown(hidden), "你好");
  ExpectError("no language");
  // An unknown language is refused and leaves the current one in place.
  EXPECT_FALSE(ui::Localization::Current().SetLanguage("xx"));
  EXPECT_EQ(ui::Localization::Current().CurrentLanguage(), "zh-TW");
}

TEST_F(Localization, AnEmptyTermLeavesTheLabelAlone) {
  ui::LocalizedText* text = Text("");
  text->GetComponent<ui::Label>()->SetText("set by code");
  text->Relocalize();
  EXPECT_EQ(Shown(text), "set by code");
}

// Damage stays small: a language that is no object is dropped whole, while a term that is no text
// is lost alone and its neighbour Hello stays. Input that is no JSON object, or has another type,
// gives null.
TEST_F(Localization, BadEntriesAreSkippedAndTheRestIsRead) {
  ASSERT_NE(translations, nullptr);
  EXPECT_EQ(translations->defaultLanguage, "en");
  EXPECT_EQ(translations->Find("bad"), nullptr);
  ASSERT_NE(translations->Find("zh-TW"), nullptr);
  EXPECT_EQ(translations->Find("zh-TW")->name, "繁體中文");
  EXPECT_EQ(translations->Term("zh-TW", "Broken"), nullptr);
  EXPECT_NE(translations->Term("zh-TW", "Hello"), nullptr);
  ExpectError("not a JSON object");
  ExpectError("expected \"Translations\"");
  EXPECT_EQ(ui::Translations::Parse("{", "broken.json"), nullptr);
  EXPECT_EQ(ui::Translations::Parse(R"({"$type": "Songs"})", "other.json"), nullptr);
}

// Param must be nothing but its own placeholder, so that a text with this term shows the
// parameter's value alone.
TEST_F(Localization, TheShippedFileShowsParamAsItsParameterInEveryLanguage) {
  ui::Translations* shipped = ui::Translations::LoadFile(std::string(MURLO_CONTENT_DATA_DIR) + "/translations.json");
  ASSERT_NE(shipped, nullptr);
  // Without languages the loop would pass with nothing checked.
  ASSERT_FALSE(shipped->languages.empty());
  for (const auto& [code, language] : shipped->languages) {
    SCOPED_TRACE(code);
    const std::string* param = shipped->Term(code, "Param");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(*param, "{[Param]}");
  }
}

}  // namespace
