// TipsData: the tutorial of a play mode.
#include <gtest/gtest.h>

#include "systems/tips/TipsData.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using testsupport::HeadlessEngineTest;

class TipsDataTest : public HeadlessEngineTest {
 protected:
  // Creates the asset on the first call and hands back the same object afterwards, so an entry
  // pushed through one call is there for the lookup made through the next.
  systems::TipsData& Tips() {
    if (tips_ == nullptr) {
      tips_ = engine::DataAsset::Create<systems::TipsData>();
      tips_->tutorialData = {{"TwoTeams", {{{}, {}, "Tutorial/TwoTeams_1"}, {{}, {}, "Tutorial/TwoTeams_2"}}},
                             {"CoOp", {{{}, {}, "Tutorial/CoOp_1"}}}};
    }
    return *tips_;
  }

 private:
  systems::TipsData* tips_ = nullptr;
};

TEST_F(TipsDataTest, TheTutorialOfAMode) {
  const systems::TutorialData two = Tips().GetTutorialData("TwoTeams");
  EXPECT_EQ(two.id, "TwoTeams");
  ASSERT_EQ(two.itemTips.size(), 2u);
  EXPECT_EQ(two.itemTips[1].term, "Tutorial/TwoTeams_2");
}

// A mode that matches no entry is an ordinary case, answered with a default value rather than an
// error.
TEST_F(TipsDataTest, AModeWithoutATutorialGetsAnEmptyOne) {
  const systems::TutorialData none = Tips().GetTutorialData("FreeForAll");
  EXPECT_EQ(none.id, "");
  EXPECT_TRUE(none.itemTips.empty());
}

TEST_F(TipsDataTest, TwoTutorialsForOneModeFail) {
  // Joins the CoOp entry that Tips() already put there, so the lookup meets two matches and
  // throws.
  Tips().tutorialData.push_back({"CoOp", {}});
  EXPECT_THROW(Tips().GetTutorialData("CoOp"), engine::Error);
}

}  // namespace
