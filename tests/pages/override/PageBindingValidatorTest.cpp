// The asset checks of overrides, bindings and navigation: one broken record per check, each giving
// its line with file, record and field.
#include <gtest/gtest.h>

#include "tests/support/HeadlessEngine.h"
#include "tests/support/PageChangeWorld.h"
#include "tests/support/PageFixtures.h"

namespace pagestest {
namespace {

struct Case {
  const char* name;
  const char* member;  // overrideDatas, eventDatas or navigationDatas
  const char* record;  // the record's JSON body
  const char* line;    // part of the one expected line; empty: no line
};

std::string Asset(const Case& c) {
  return std::string(R"({"$type": "PageSystemSaveData", "version": 1,
    "globalSetting": {"ViewControllerObjectPath": "ViewController", "UIRoot": "template:ui/UIRoot"},
    "viewPages": [{"viewPage": {"name": "A", "viewPageItems": [
      {"Id": "a1", "name": "Row", "viewElementObject": "template:fixture/Row", ")") +
         c.member + "\": [" + c.record + "]}]}}]}";
}

class PageBindingChecks : public testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PageBindingChecks, GiveTheirLineAndNoOther) {
  testsupport::PageChangeWorld::RegisterTypes();
  const Case& c = GetParam();
  const testsupport::PageFixtures::Loaded loaded = testsupport::PageFixtures::Load(Asset(c));
  if (std::string(c.line).empty()) {
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    return;
  }
  ASSERT_EQ(loaded.errors.size(), 1u) << (loaded.errors.empty() ? std::string("no error") : loaded.errors.back());
  EXPECT_NE(loaded.errors[0].find(std::string("pages.json: viewPages[0] \"A\".viewPageItems[0] \"Row\".") + c.member + "[0]: "),
            std::string::npos)
      << loaded.errors[0];
  EXPECT_NE(loaded.errors[0].find(c.line), std::string::npos) << loaded.errors[0];
}

const Case kCases[] = {
    {"GoodOverride", "overrideDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Image", "targetPropertyName": "m_Color", "Value": {"s_Type": "_color", "StringValue": "FF0000FF"}})",
     ""},
    {"GoodActive", "overrideDatas",
     R"({"targetTransformPath": "Shade", "targetComponentType": "Engine.Node", "targetPropertyName": "m_IsActive", "Value": {"s_Type": "_bool", "StringValue": "False"}})",
     ""},
    {"GoodBinding", "eventDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Button", "targetPropertyName": "m_OnClick", "scriptName": "tests.FixtureHandlers", "methodName": "OnLeft"})",
     ""},
    {"GoodNavigation", "navigationDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Button", "targetPropertyName": "m_Navigation", "mode": "None"})", ""},
    {"MissingPath", "overrideDatas",
     R"({"targetTransformPath": "Nope", "targetComponentType": "UI.Image", "targetPropertyName": "m_Color", "Value": {"s_Type": "_color", "StringValue": "FF0000FF"}})",
     "targetTransformPath: template:fixture/Row has no node \"Nope\""},
    {"UnregisteredType", "overrideDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Nope", "targetPropertyName": "m_Color", "Value": {"s_Type": "_color", "StringValue": "FF0000FF"}})",
     "targetComponentType: no registered type is named \"UI.Nope\""},
    {"UnknownMember", "overrideDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Image", "targetPropertyName": "m_Nope", "Value": {"s_Type": "_color", "StringValue": "FF0000FF"}})",
     "targetPropertyName: UI.Image has no writable member \"m_Nope\""},
    {"TextDoesNotDecode", "overrideDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Image", "targetPropertyName": "m_FillAmount", "Value": {"s_Type": "_float", "StringValue": "abc"}})",
     "Value: \"abc\" does not decode as its s_Type"},
    {"ValueDoesNotFit", "overrideDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Image", "targetPropertyName": "m_Color", "Value": {"s_Type": "_string", "StringValue": "red"}})",
     "Value: \"red\" does not fit the member color"},
    {"NotAnEvent", "eventDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Button", "targetPropertyName": "m_Interactable", "scriptName": "tests.FixtureHandlers", "methodName": "OnLeft"})",
     "targetPropertyName: \"m_Interactable\" of UI.Button is no event without arguments"},
    {"UntaggedHandler", "eventDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Button", "targetPropertyName": "m_OnClick", "scriptName": "tests.FixtureHandlers", "methodName": "Untagged"})",
     "methodName: tests.FixtureHandlers has no page-system handler \"Untagged\" taking a component"},
    {"UnknownClass", "eventDatas",
     R"({"targetTransformPath": "Button", "targetComponentType": "UI.Button", "targetPropertyName": "m_OnClick", "scriptName": "tests.Nope", "methodName": "OnLeft"})",
     "scriptName: no registered class is named \"tests.Nope\""},
    {"NavigationOnNoSelectable", "navigationDatas",
     R"({"targetTransformPath": "Shade", "targetComponentType": "UI.Image", "targetPropertyName": "m_Navigation", "mode": "None"})",
     "targetComponentType: UI.Image is not a selectable"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PageBindingChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pagestest
