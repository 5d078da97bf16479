// pages.json in the shipped set: it loads into asset:pages, and two pages named alike give one line each.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/load/ContentLoader.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ShippedContent.h"

namespace {

class PageContentTest : public testsupport::HeadlessEngineTest {};

TEST_F(PageContentTest, TheShippedPageAssetCarriesTheGlobalSettings) {
  testsupport::ShippedContent shipped;
  const content::ContentLoadResult result = shipped.Load();
  ASSERT_TRUE(result.errors.empty()) << result.errors.front();
  ASSERT_TRUE(result.content->pages);
  const pages::PageSystemBaseSetting& s = result.content->pages->globalSetting;
  EXPECT_EQ(s.ViewControllerObjectPath, "ViewController");
  ASSERT_TRUE(s.UIRoot);
  EXPECT_EQ(s.UIRoot->Root().Name(), "ui/UIRoot");
  EXPECT_FLOAT_EQ(s.MaxWaitingTime(), 1.0f);
  EXPECT_EQ(s.userBreakPoints, (std::vector<std::string>{"Single", "ColorPicker_Vertical"}));
  EXPECT_EQ(engine::AssetRegistry::Find("asset:pages"), result.content->pages.Get());
}

TEST_F(PageContentTest, TwoPagesNamedAlikeGiveALineEach) {
  testsupport::ShippedContent shipped;
  shipped.Replace("pages.json", "\"viewPages\": [",
                  "\"viewPages\": [{\"viewPage\": {\"name\": \"Home\"}}, {\"viewPage\": {\"name\": \"Home\"}}, ");
  const content::ContentLoadResult result = shipped.Load();
  EXPECT_EQ(result.errors, (std::vector<std::string>{
                               "pages.json: viewPages[0] \"Home\": name: the page name \"Home\" is also used by viewPages[1] \"Home\"",
                               "pages.json: viewPages[1] \"Home\": name: the page name \"Home\" is also used by viewPages[0] \"Home\""}));
}

}  // namespace
