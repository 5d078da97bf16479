// Lining transforms up along the world x or y axis.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/effects/BriselAlignUtility.h"

namespace {

using Align = utility::BriselAlignUtility;

// Checks that aligning a group of transforms rewrites one axis and leaves the others alone. Make
// builds the group with y at twice x and z fixed at 7, so a change on the wrong axis shows up, and
// Xs reads the x values back in list order. Aligning overwrites the positions, so each alignment
// works on a newly made group.
class BriselAlign : public testsupport::HeadlessEngineTest {
 protected:
  std::vector<engine::Transform*> Make(std::vector<float> xs) {
    std::vector<engine::Transform*> out;
    for (float x : xs) {
      engine::Transform& t = engine::Node::Create("t")->GetTransform();
      t.SetPosition({x, x * 2, 7});
      out.push_back(&t);
    }
    return out;
  }
  static std::vector<float> Xs(const std::vector<engine::Transform*>& ts) {
    std::vector<float> out;
    for (const engine::Transform* t : ts) out.push_back(t->Position().x);
    return out;
  }
};

TEST_F(BriselAlign, HorizontalAlignmentsMoveOnlyX) {
  // Average keeps the outer two and spaces the rest evenly between them. With x at 0, 10 and 4,
  // the 4 moves to the midpoint 5, and the results stay in list order, not sorted order.
  const std::pair<Align::AlignHorizontal, std::vector<float>> cases[] = {
      {Align::AlignHorizontal::Left, {0, 0, 0}},
      {Align::AlignHorizontal::Center, {5, 5, 5}},
      {Align::AlignHorizontal::Right, {10, 10, 10}},
      {Align::AlignHorizontal::Average, {0, 10, 5}},
  };
  for (const auto& [alignment, expected] : cases) {
    std::vector<engine::Transform*> ts = Make({0, 10, 4});
    Align::SetHorizontalAlign(ts, alignment);
    EXPECT_EQ(Xs(ts), expected);
    EXPECT_FLOAT_EQ(ts[2]->Position().y, 8.0f);
    EXPECT_FLOAT_EQ(ts[2]->Position().z, 7.0f);
  }
}

TEST_F(BriselAlign, VerticalTopIsTheLargestY) {
  std::vector<engine::Transform*> ts = Make({0, 10, 4});
  // The y values are 0, 20 and 8, twice the x values, so Top gives 20, Bottom gives 0, and Average
  // moves the 8 to 10.
  Align::SetVerticalAlign(ts, Align::AlignVertical::Top);
  for (const engine::Transform* t : ts) EXPECT_FLOAT_EQ(t->Position().y, 20.0f);
  std::vector<engine::Transform*> low = Make({0, 10, 4});
  Align::SetVerticalAlign(low, Align::AlignVertical::Bottom);
  for (const engine::Transform* t : low) EXPECT_FLOAT_EQ(t->Position().y, 0.0f);
  std::vector<engine::Transform*> spread = Make({0, 10, 4});
  Align::SetVerticalAlign(spread, Align::AlignVertical::Average);
  EXPECT_FLOAT_EQ(spread[2]->Position().y, 10.0f);
}

TEST_F(BriselAlign, AverageNeedsTwoAndTheOthersNeedNone) {
  std::vector<engine::Transform*> one = Make({3});
  try {
    Align::SetHorizontalAlign(one, Align::AlignHorizontal::Average);
    // ADD_FAILURE records the failure without leaving the test, so the empty-list checks below
    // still run.
    ADD_FAILURE() << "no exception";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "You have to select more than 1 object.");
  }
  EXPECT_NO_THROW(Align::SetHorizontalAlign({}, Align::AlignHorizontal::Left));
  EXPECT_NO_THROW(Align::SetVerticalAlign({}, Align::AlignVertical::Center));
}

TEST_F(BriselAlign, AnAlignmentOutsideTheEnumerationWarnsOnceAndMovesNothing) {
  for (int value : {4, -1, 200}) {
    std::vector<engine::Transform*> ts = Make({0, 10, 4});
    const std::size_t before = Capture().Count(engine::LogLevel::Warning);
    Align::SetHorizontalAlign(ts, static_cast<Align::AlignHorizontal>(value));
    Align::SetVerticalAlign(ts, static_cast<Align::AlignVertical>(value));
    EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), before + 2) << value;
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "alignment " + std::to_string(value) + " is not one of 0..3"));
    for (std::size_t i = 0; i < ts.size(); ++i) {
      const float x = std::vector<float>{0, 10, 4}[i];
      EXPECT_EQ(ts[i]->Position(), engine::Vec3(x, x * 2, 7)) << value;
    }
  }
}

}  // namespace
