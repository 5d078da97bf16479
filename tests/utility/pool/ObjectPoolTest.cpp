// The pool of plain nodes: hand-out, returns once per use, delayed returns, and the typed hand-out.
#include <gtest/gtest.h>

#include "platform/engine/core/Error.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/pool/ObjectPool.h"

namespace utilitytest {
namespace {

using utility::ObjectPool;

// Checks a node pool through its whole cycle: filling it with idle copies, handing them out,
// taking them back at once or after a delay, and recovering all of them. The marker component
// gives the copies something for the typed hand-out to find. Count covers only idle copies, so it
// falls with each hand-out, and a pool with none left makes a new copy instead of failing.
class Marker : public engine::Cloneable<Marker, engine::Behaviour> {};

class NodePools : public testsupport::HeadlessEngineTest {
 protected:
  ObjectPool* Make(int size) {
    // The template's name matters: the pool's root node is named after it, as Pool_Trail.
    engine::Template* t = engine::Template::Define("Trail", [](engine::Node& root) { root.AddComponent<Marker>(); });
    ObjectPool* pool = engine::Node::Create("Trails")->AddComponent<ObjectPool>();
    pool->Init(&t->Root(), size);
    return pool;
  }
};

TEST_F(NodePools, InitMakesIdleCopiesUnderANamedRoot) {
  ObjectPool* pool = Make(2);
  EXPECT_EQ(pool->Count(), 2);
  EXPECT_EQ(pool->poolRoot->Name(), "Pool_Trail");
  engine::Node* a = pool->ReUse({1.0f, 0.0f, 0.0f}, engine::Quat::Identity());
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->GetTransform().Position(), engine::Vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(a->Parent(), pool->poolRoot.Get());  // handed out where it is
  pool->ReUse({}, engine::Quat::Identity());
  // Both copies are out, which counts as the maximum, but the next request still succeeds and adds
  // a third child under the root.
  EXPECT_TRUE(pool->isReachPoolMax());
  pool->ReUse({}, engine::Quat::Identity());  // grows
  EXPECT_EQ(pool->poolRoot->Children().size(), 3u);
}

TEST_F(NodePools, ADoubleReturnQueuesTheNodeOnce) {
  ObjectPool* pool = Make(1);
  engine::Node* a = pool->ReUse({}, engine::Quat::Identity());
  pool->Recovery(a);
  pool->Recovery(a);
  engine::Node* first = pool->ReUse({}, engine::Quat::Identity());
  engine::Node* second = pool->ReUse({}, engine::Quat::Identity());
  EXPECT_EQ(first, a);
  // Had the second return queued the node again, two users would now hold the same node.
  EXPECT_NE(second, a);
}

TEST_F(NodePools, ANodeThePoolDidNotMakeIsQueuedUnderItsRoot) {
  ObjectPool* pool = Make(1);
  engine::Node* stranger = engine::Node::Create("Stranger");
  pool->Recovery(stranger);
  EXPECT_TRUE(Logged(engine::LogLevel::Debug, "Stranger was not made by this pool"));
  EXPECT_FALSE(stranger->ActiveSelf());
  EXPECT_EQ(stranger->Parent(), pool->poolRoot.Get());
  EXPECT_EQ(pool->Count(), 2);
  pool->Recovery(stranger);  // already idle: queued once
  EXPECT_EQ(pool->Count(), 2);
  engine::Node* first = pool->ReUse({}, engine::Quat::Identity());
  engine::Node* second = pool->ReUse({}, engine::Quat::Identity());
  EXPECT_NE(first, stranger);
  EXPECT_EQ(second, stranger);
  EXPECT_TRUE(stranger->ActiveSelf());
  EXPECT_TRUE(pool->isReachPoolMax());
}

TEST_F(NodePools, ADelayedReturnMeantForAnEarlierUseIsDropped) {
  ObjectPool* pool = Make(1);
  engine::Node* a = pool->ReUse({}, engine::Quat::Identity());
  // This delayed return belongs to the current use. The immediate return below ends that use, and
  // the node is then handed out again.
  pool->Recovery(a, 0.2f);
  pool->Recovery(a);
  ASSERT_EQ(pool->ReUse({}, engine::Quat::Identity()), a);
  // Half a second passes, well beyond the 0.2 s delay, yet the node stays active because the
  // pending return was for its earlier use.
  StepFrames(5, 0.1);
  EXPECT_TRUE(a->ActiveSelf());
  // A delay set during the present use does count: 0.15 s is over within two frames of 0.1 s.
  pool->Recovery(a, 0.15f);
  StepFrames(2, 0.1);
  EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(NodePools, TheTypedHandOutThrowsWithoutTheComponentAndKeepsTheCopyInUse) {
  ObjectPool* pool = Make(1);
  EXPECT_NE(pool->ReUse<Marker>({}, engine::Quat::Identity()), nullptr);
  try {
    pool->ReUse<ObjectPool>({}, engine::Quat::Identity());
    FAIL() << "expected a throw";
  } catch (const engine::Error& e) {
    EXPECT_STREQ(e.what(), "Object doesn't contain given Components");
  }
  // The first call took the only idle copy and the failed one had to add another. Neither went
  // back, so no copy is idle.
  EXPECT_EQ(pool->Count(), 0);
}

TEST_F(NodePools, RecoveryAllReportsDestroyedCopies) {
  ObjectPool* pool = Make(2);
  engine::Node* lost = pool->ReUse({}, engine::Quat::Identity());
  pool->ReUse({}, engine::Quat::Identity());
  engine::Destroy(lost);
  // Lets the destruction take effect before the pool looks for its copies.
  Step();
  pool->RecoveryAll();
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Pool_Trail 池內物件發生未回收就被刪除的情況"));
  // Only the surviving copy returns to the pool; the destroyed one is reported in the log and not
  // replaced.
  EXPECT_EQ(pool->Count(), 1);
}

}  // namespace
}  // namespace utilitytest
