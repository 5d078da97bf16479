// The page asset's records: defaults as read back from a nearly empty file, the derived values and
// the placement chosen by break points.
#include <map>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "pages/asset/PageSystemSaveData.h"
#include "pages/element/ViewElement.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/PageFixtures.h"

namespace {

using testsupport::PageFixtures;

class PageAssetTest : public testsupport::HeadlessEngineTest {
 protected:
  PageAssetTest() { PageFixtures::Define(); }
};

TEST_F(PageAssetTest, ANearlyEmptyFileReadsBackWithTheDefaults) {
  const PageFixtures::Loaded loaded = PageFixtures::Load(R"({"$type": "PageSystemSaveData", "version": 1,
    "globalSetting": {"UIRoot": "template:ui/UIRoot"},
    "viewStates": [{"viewState": {"name": "S"}}],
    "viewPages": [{"viewPage": {"name": "P", "viewPageItems": [{"viewElementObject": "template:fixture/Row"}]}}]})");
  ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
  const pages::PageSystemSaveData& a = *loaded.asset;
  EXPECT_FALSE(a.globalSetting.UseNavigationSetting);
  EXPECT_EQ(a.globalSetting.ViewControllerObjectPath, "");
  EXPECT_FLOAT_EQ(a.globalSetting._maxWaitingTime, 1.5f);
  EXPECT_FLOAT_EQ(a.globalSetting.minimumTimeInterval, 0.2f);
  EXPECT_TRUE(a.globalSetting.breakPoints().empty());
  EXPECT_EQ(a.viewStates.at(0).viewState.targetFrameRate, -1);
  const pages::ViewPage& page = a.viewPages.at(0).viewPage;
  EXPECT_FLOAT_EQ(page.customPageTransitionWaitTime, 0.5f);
  EXPECT_EQ(page.viewState, "");
  EXPECT_EQ(page.viewPageType, pages::ViewPageType::FullPage);
  EXPECT_EQ(page.viewPageTransitionTimingType, pages::ViewPageTransitionTimingType::WithPervious);
  EXPECT_EQ(page.canvasSortOrder, 0);
  EXPECT_EQ(page.edgeValues.top, pages::EdgeEvaluationMode::Off);
  EXPECT_FLOAT_EQ(page.edgeValues.influenceTop, 1.0f);
  EXPECT_FALSE(page.IsNavigation);
  const pages::ViewPageItem& item = page.viewPageItems.at(0);
  EXPECT_FLOAT_EQ(item.TweenTime, 0.4f);
  EXPECT_EQ(item.easeType, utility::EaseStyle::QuadEaseOut);
  EXPECT_FLOAT_EQ(item.delayIn, 0.0f);
  EXPECT_EQ(item.excludePlatform, pages::PlatformOption::Nothing);
  EXPECT_EQ(item.sortingOrder, 0);
  EXPECT_EQ(item.transformFlag, pages::RectTransformFlag::All);
  const pages::ViewElementTransform& placement = item.defaultTransformDatas;
  EXPECT_EQ(placement.rectTransformFlag, pages::RectTransformFlag::All);
  EXPECT_EQ(placement.rectTransformData.sizeDelta, engine::Vec2(100.0f, 100.0f));
  EXPECT_EQ(placement.rectTransformData.pivot, engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(placement.rectTransformData.localScale, engine::Vec3(1.0f, 1.0f, 1.0f));
  EXPECT_TRUE(std::regex_match(item.Id, std::regex("[0-9a-f]{8}"))) << item.Id;
  EXPECT_EQ(item.viewElement(), engine::Template::Find("fixture/Row")->Root().GetComponent<pages::ViewElement>());
}

TEST_F(PageAssetTest, MaxWaitingTimeIsClampedToOneSecond) {
  const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.4f, 0.4f}};
  for (const auto& [stored, used] : cases) {
    pages::PageSystemBaseSetting setting;
    setting._maxWaitingTime = stored;
    EXPECT_FLOAT_EQ(setting.MaxWaitingTime(), used) << stored;
  }
}

TEST_F(PageAssetTest, DisplayNameFallsBackToTheTemplateThenToATellingText) {
  pages::ViewPageItem item;
  EXPECT_EQ(item.displayName(), "ViewElement not Set");
  item.viewElementObject = engine::Template::Find("fixture/Row");
  EXPECT_EQ(item.displayName(), "fixture/Row");
  item.name = "Row";
  EXPECT_EQ(item.displayName(), "Row");
}

TEST_F(PageAssetTest, GenerateIdFillsOnlyAnEmptyIdFromTheSeededRandom) {
  pages::ViewPageItem fresh;
  fresh.GenerateId();
  EXPECT_TRUE(std::regex_match(fresh.Id, std::regex("[0-9a-f]{8}"))) << fresh.Id;
  pages::ViewPageItem kept;
  kept.Id = "cafe0001";
  kept.GenerateId();
  EXPECT_EQ(kept.Id, "cafe0001");

  // Same seed, same ids.
  testsupport::HeadlessEngine a("a", 99, false);
  testsupport::HeadlessEngine b("b", 99, false);
  std::string ids[2];
  for (int i = 0; i < 2; ++i) {
    engine::EngineScope scope(i == 0 ? a.Engine() : b.Engine());
    pages::ViewPageItem item;
    item.GenerateId();
    ids[i] = item.Id;
  }
  EXPECT_EQ(ids[0], ids[1]);
}

TEST_F(PageAssetTest, TheFirstActiveBreakPointPlacementWins) {
  pages::ViewPageItem item;
  item.defaultTransformDatas.parentPath = "default";
  item.breakPointViewElementTransforms.resize(2);
  item.breakPointViewElementTransforms[0].breakPointName = "A";
  item.breakPointViewElementTransforms[0].transformData.parentPath = "a";
  item.breakPointViewElementTransforms[1].breakPointName = "B";
  item.breakPointViewElementTransforms[1].transformData.parentPath = "b";
  const std::map<std::string, bool> both{{"A", true}, {"B", true}};
  const std::map<std::string, bool> onlyB{{"A", false}, {"B", true}};
  const std::map<std::string, bool> missing{{"C", true}};
  EXPECT_EQ(item.GetCurrentViewElementTransform(&both).parentPath, "a");
  EXPECT_EQ(item.GetCurrentViewElementTransform(&onlyB).parentPath, "b");
  EXPECT_EQ(item.GetCurrentViewElementTransform(&missing).parentPath, "default");
  EXPECT_EQ(item.GetCurrentViewElementTransform(nullptr).parentPath, "default");
  pages::ViewPageItem plain;
  plain.defaultTransformDatas.parentPath = "plain";
  EXPECT_EQ(plain.GetCurrentViewElementTransform(&both).parentPath, "plain");
}

TEST_F(PageAssetTest, OffsetsFollowTheRectangleRelations) {
  pages::PageSystemRectTransformData r;
  r.anchoredPosition = {10.0f, 20.0f, 5.0f};
  r.sizeDelta = {100.0f, 50.0f};
  r.pivot = {0.25f, 0.5f};
  EXPECT_EQ(r.anchoredPosition2D(), engine::Vec2(10.0f, 20.0f));
  EXPECT_EQ(r.offsetMin(), engine::Vec2(-15.0f, -5.0f));
  EXPECT_EQ(r.offsetMax(), engine::Vec2(85.0f, 45.0f));
  r.SetOffsetMin({-25.0f, -5.0f});  // d = (-10, 0): wider by 10, moved by d × (1 − pivot)
  EXPECT_EQ(r.sizeDelta, engine::Vec2(110.0f, 50.0f));
  EXPECT_EQ(r.anchoredPosition, engine::Vec3(2.5f, 20.0f, 5.0f));
  EXPECT_EQ(r.offsetMax(), engine::Vec2(85.0f, 45.0f));
  r.SetOffsetMax({85.0f, 55.0f});  // d = (0, 10): taller by 10, moved by d × pivot
  EXPECT_EQ(r.sizeDelta, engine::Vec2(110.0f, 60.0f));
  EXPECT_EQ(r.anchoredPosition, engine::Vec3(2.5f, 25.0f, 5.0f));
  EXPECT_EQ(r.offsetMin(), engine::Vec2(-25.0f, -5.0f));
}

}  // namespace
