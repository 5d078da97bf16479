// Value watches deliver the current value at once, then each change after the frame's pass, while the
// owner lives, active or not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/watch/WatchValue.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class Watches : public testsupport::HeadlessEngineTest {};

// Delivery is tied to Step: changes made between two steps are seen as one.
TEST_F(Watches, DeliverNowThenEachChange) {
  engine::Node* owner = engine::Node::Create("owner");
  int value = 1;
  std::vector<int> seen;
  ui::WatchSubscription watch = ui::WatchValue<int>(*owner, [&] { return value; }, [&](const int& v) { seen.push_back(v); });
  EXPECT_EQ(seen, std::vector<int>{1});
  Step();
  // Only the value present at the next Step is delivered, so 2 is never seen.
  value = 2;
  value = 3;
  EXPECT_EQ(seen, std::vector<int>{1});
  Step();
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  // An inactive owner does not pause the watch.
  owner->SetActive(false);
  value = 4;
  Step();
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
  // Storing the same value again is not a change, so the list keeps its three entries.
  value = 4;
  Step();
  EXPECT_EQ(seen.size(), 3u);
  watch.Dispose();
  value = 5;
  Step();
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_FALSE(watch.Active());
}

TEST_F(Watches, EndWithTheirOwner) {
  engine::Node* owner = engine::Node::Create("owner");
  std::string text = "a";
  int calls = 0;
  ui::WatchSubscription watch = ui::WatchValue<std::string>(*owner, [&] { return text; }, [&](const std::string&) { ++calls; });
  engine::Destroy(owner);
  Step();
  text = "b";
  Step();
  // The one call is the first delivery; the change to "b" comes after the owner is gone.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(watch.Active());
}

TEST_F(Watches, AFailingWatchIsLoggedAndTheOthersRun) {
  ExpectError("getter failed");
  engine::Node* owner = engine::Node::Create("owner");
  bool fail = false;
  int value = 0, seen = 0;
  // The returned subscriptions are not kept, yet the second watch still delivers. fail is false at
  // this point, so the first read succeeds and the error comes only in Step.
  ui::WatchValue<int>(*owner, [&] {
    if (fail) throw engine::Error("getter failed");
    return 0;
  }, [](const int&) {});
  ui::WatchValue<int>(*owner, [&] { return value; }, [&](const int& v) { seen = v; });
  fail = true;
  value = 9;
  Step();
  EXPECT_EQ(seen, 9);
}

}  // namespace
