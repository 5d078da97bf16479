// Pools of pooled objects across frames: creation, hand-out order, growth, delayed and double returns,
// destroyed copies, and objects that no pool made.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/pool/ObjectPoolManager.h"

namespace utilitytest {
namespace {

using utility::nObjectPool;
using utility::ObjectPoolManager;
using utility::PoolableObject;

// Counts its own hooks; a copy starts from the template's zeros.
class Bubble : public engine::Cloneable<Bubble, PoolableObject> {
 public:
  // Each counter goes up by one per hook call, so a test can tell a hook that ran once from one
  // that ran twice or not at all.
  int creates = 0;
  int recoveries = 0;
  int reuses = 0;

  void OnRecovery() override { ++recoveries; }
  void OnReUse() override { ++reuses; }

 protected:
  void OnCreate() override { ++creates; }
};

class Pools : public testsupport::HeadlessEngineTest {
 protected:
  // Returns the component inside the template, not a scene copy. The tests use this pointer as the
  // source of every request, and its instance ID is the key of the pool.
  Bubble* Template() {
    engine::Template* t = engine::Template::Define("Bubble", [](engine::Node& root) { root.AddComponent<Bubble>(); });
    return t->Root().GetComponent<Bubble>();
  }
  // The cast gives null if the pool hands out something that is not a Bubble. The fixed position
  // (1, 2, 3) is what the growth test later looks for on each copy.
  Bubble* Take(Bubble* source) {
    return dynamic_cast<Bubble*>(ObjectPoolManager::GetObject(source, {1.0f, 2.0f, 3.0f}, engine::Quat::Identity()));
  }
};

TEST_F(Pools, TheFirstRequestMakesAPoolOfThreeIdleCopies) {
  Bubble* source = Template();
  nObjectPool* pool = ObjectPoolManager::GetObjectPool(source);
  ASSERT_NE(pool, nullptr);
  const std::string key = std::to_string(source->GetInstanceID());
  EXPECT_EQ(pool->poolKey(), source->GetInstanceID());
  EXPECT_EQ(pool->Count(), 3);
  ASSERT_TRUE(pool->poolRoot);
  EXPECT_EQ(pool->poolRoot->Name(), "Pool_Bubble_" + key);
  EXPECT_EQ(pool->poolRoot->Children().size(), 3u);
  for (const auto& child : pool->poolRoot->Children()) EXPECT_FALSE(child->ActiveSelf());
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "[PoolManager][CreateNewPool] 創建新池: " + key));
  EXPECT_EQ(pool->GetNode().Name(), "Singleton_ObjectPoolManager");

  // The log is emptied so that the last check covers only the second look-up and the hand-out, not
  // the creation message tested above.
  Capture().Clear();
  EXPECT_EQ(ObjectPoolManager::GetObjectPool(source), pool);
  Bubble* copy = Take(source);
  // A copy leads back to the pool of its source. If it were keyed by its own instance ID, this
  // would make a second pool.
  EXPECT_EQ(ObjectPoolManager::GetObjectPool(copy), pool);
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "創建新池"));
}

// The pool starts with three idle copies, so the fourth request finds none and has to make one.
// The set would hold fewer than four pointers if a copy in use were handed out again.
TEST_F(Pools, TheFourthHandOutMakesANewCopyAndHooksRunOnceAtCreation) {
  Bubble* source = Template();
  nObjectPool* pool = ObjectPoolManager::GetObjectPool(source);
  std::set<Bubble*> handed;
  for (int i = 0; i < 4; ++i) handed.insert(Take(source));
  EXPECT_EQ(handed.size(), 4u);
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_TRUE(pool->isReachPoolMax());
  // Two frames pass before the counts are read, so a hook that ran again in a later frame would
  // show as 2. The copy made on demand must match the three made in advance.
  StepFrames(2);
  for (Bubble* b : handed) {
    EXPECT_EQ(b->creates, 1);
    EXPECT_EQ(b->reuses, 1);
    EXPECT_TRUE(b->GetNode().ActiveInHierarchy());
    EXPECT_EQ(b->GetTransform().Position(), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b->poolKey(), source->GetInstanceID());
  }
}

// All three copies are taken first, so the queue holds only what is returned here, in the order b,
// a, c. A stack would give back c first.
TEST_F(Pools, IdleCopiesAreHandedOutFirstInFirstOut) {
  Bubble* source = Template();
  Bubble* a = Take(source);
  Bubble* b = Take(source);
  Bubble* c = Take(source);
  b->RecoverSelf();
  a->RecoverSelf();
  c->RecoverSelf();
  EXPECT_EQ(Take(source), b);
  EXPECT_EQ(Take(source), a);
  EXPECT_EQ(Take(source), c);
}

TEST_F(Pools, DelayedReturnCountsScaledTime) {
  Bubble* source = Template();
  Bubble* copy = Take(source);
  engine::Time::SetTimeScale(0.5);
  copy->RecoverSelf(0.5f);
  // Seven frames make 7 × 0.125 × 0.5 = 0.4375 s, still short of the delay. The step and the scale
  // are exact in binary, so the eighth frame reaches 0.5 without rounding error.
  StepFrames(7, 0.125);
  EXPECT_TRUE(copy->GetNode().ActiveSelf());
  Step(0.125);  // 8 frames of 0.125 s at half speed: 0.5 s of game time
  EXPECT_FALSE(copy->GetNode().ActiveSelf());
  EXPECT_EQ(copy->recoveries, 1);
}

// The repeat is tried both through the pool and through the copy itself. Two copies were never
// taken and one came back, so the count is 3; a doubled entry would make it 4 and could give one
// copy to two callers.
TEST_F(Pools, ASecondReturnOfOneCopyIsIgnored) {
  Bubble* source = Template();
  nObjectPool* pool = ObjectPoolManager::GetObjectPool(source);
  Bubble* copy = Take(source);
  pool->Recovery(copy);
  pool->Recovery(copy);
  copy->RecoverSelf();
  EXPECT_EQ(copy->recoveries, 1);
  EXPECT_EQ(pool->Count(), 3);
  std::set<Bubble*> handed;
  for (int i = 0; i < 3; ++i) handed.insert(Take(source));
  EXPECT_EQ(handed.size(), 3u);
}

TEST_F(Pools, ADelayedReturnMeantForAnEarlierUseIsDropped) {
  Bubble* source = Template();
  Bubble* copy = Take(source);
  copy->RecoverSelf(0.3f);
  copy->RecoverSelf();  // returned early ...
  // The returned copy went to the back of the queue behind two idle ones. Two hand-outs clear
  // those, and the third must reach it again.
  Take(source);
  Take(source);
  ASSERT_EQ(Take(source), copy);  // ... and handed out again
  // Ten frames of 0.1 s run well past the 0.3 s delay. The single recovery is the early return, so
  // the old timer must not end the new use.
  StepFrames(10, 0.1);
  EXPECT_TRUE(copy->GetNode().ActiveSelf());
  EXPECT_EQ(copy->recoveries, 1);
}

TEST_F(Pools, RecoveryAllReportsACopyDestroyedInUse) {
  Bubble* source = Template();
  nObjectPool* pool = ObjectPoolManager::GetObjectPool(source);
  Bubble* lost = Take(source);
  Bubble* kept = Take(source);
  engine::Destroy(&lost->GetNode());
  // The step lets the destruction take effect before RecoveryAll looks at the copies in use.
  Step();
  pool->RecoveryAll();
  const std::string warning = pool->poolRoot->Name() + " 池內物件發生未回收就被刪除的情況";
  std::size_t count = 0;
  for (const auto& e : Capture().Entries()) {
    if (e.level == engine::LogLevel::Warning && e.text == warning) ++count;
  }
  EXPECT_EQ(count, 1u);
  EXPECT_FALSE(kept->GetNode().ActiveSelf());
  EXPECT_EQ(kept->recoveries, 0);  // RecoveryAll does not call the hook
  // Of the three copies, one was never taken and one was recovered. The destroyed one is dropped
  // from both counts and is not replaced here.
  EXPECT_EQ(pool->Count(), 2);
  EXPECT_EQ(pool->InUseCount(), 0);
}

TEST_F(Pools, AnObjectNoPoolMadeIsOnlyDeactivated) {
  Bubble* stray = engine::Node::Create("Stray")->AddComponent<Bubble>();
  stray->RecoverSelf();
  EXPECT_FALSE(stray->GetNode().ActiveSelf());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Stray was not made by a pool"));
  // Returning an unknown object must not create a pool for it as a side effect.
  EXPECT_TRUE(ObjectPoolManager::PoolDict().empty());
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "創建新池"));
}

// The result is null plus an error, in contrast to a handed-out copy, which also lives in a scene
// but resolves to the pool that made it.
TEST_F(Pools, ALiveSceneObjectNeverKeysAPool) {
  Bubble* stray = engine::Node::Create("Stray")->AddComponent<Bubble>();
  ExpectError("lives in a scene and no pool made it");
  EXPECT_EQ(ObjectPoolManager::GetObjectPool(stray), nullptr);
  EXPECT_TRUE(ObjectPoolManager::PoolDict().empty());
}

TEST_F(Pools, ADestroyedPoolCountsAsMissing) {
  Bubble* source = Template();
  nObjectPool* first = ObjectPoolManager::GetObjectPool(source);
  // The ID is read now because the pointer is no longer valid after the step. IDs are compared
  // instead of addresses, since a new pool may get the same memory.
  const int firstId = first->GetInstanceID();
  engine::Destroy(&first->GetNode());
  Step();
  nObjectPool* second = ObjectPoolManager::GetObjectPool(source);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);
  EXPECT_EQ(second->Count(), 3);
}

}  // namespace
}  // namespace utilitytest
