// Two engines in one process, stepped in turn: each keeps its own clocks, scenes, queues and locals.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/platform/engine/scene/RecordedEngineTest.h"
#include "tests/platform/engine/scene/RecordingBehaviour.h"

namespace engine {
namespace {

using enginetest::RecordingBehaviour;

using TwoEngines = enginetest::RecordedEngineTest;

EngineLocal<int> perEngineCounter;

TEST_F(TwoEngines, SteppedInTurnTheyKeepSeparateState) {
  testsupport::HeadlessEngine a("a");
  testsupport::HeadlessEngine b("b");
  Node* nodeA = nullptr;
  Node* nodeB = nullptr;
  {
    EngineScope scope(a.Engine());
    nodeA = Node::Create("in a");
    nodeA->AddComponent<RecordingBehaviour>(&rec, "A");
    *perEngineCounter = 1;
  }
  {
    EngineScope scope(b.Engine());
    nodeB = Node::Create("in b");
    nodeB->AddComponent<RecordingBehaviour>(&rec, "B");
    EXPECT_EQ(*perEngineCounter, 0);
    *perEngineCounter = 2;
  }
  Ref<Node> refA = nodeA;
  Ref<Node> refB = nodeB;

  for (int i = 0; i < 3; ++i) {
    a.Step(0.25);
    b.Step(0.1);
  }
  b.Step(0.1);

  {
    EngineScope scope(a.Engine());
    EXPECT_DOUBLE_EQ(Time::GetTime(), 0.75);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_EQ(FindObjects<RecordingBehaviour>(),
              (std::vector<RecordingBehaviour*>{nodeA->GetComponent<RecordingBehaviour>()}));
    EXPECT_EQ(*perEngineCounter, 1);
    // A Ref into the other engine resolves while this one is current.
    EXPECT_EQ(refB.Get(), nodeB);
    EXPECT_EQ(refB->OwnerEngine(), &b.Engine());
    EXPECT_NE(SceneManager::Active(), nodeB->GetScene());
  }
  {
    EngineScope scope(b.Engine());
    EXPECT_DOUBLE_EQ(Time::GetTime(), 0.4);
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_EQ(FindObjects<RecordingBehaviour>(),
              (std::vector<RecordingBehaviour*>{nodeB->GetComponent<RecordingBehaviour>()}));
    EXPECT_EQ(*perEngineCounter, 2);
    EXPECT_EQ(refA.Get(), nodeA);
    EXPECT_EQ(SceneManager::Active(), nodeB->GetScene());

    // Destroying an object of the other engine queues it there.
    Destroy(nodeA);
  }
  EXPECT_EQ(perEngineCounter.Get(a.Engine()), 1);
  EXPECT_EQ(perEngineCounter.Get(E()), 0);

  b.Step(0.1);
  EXPECT_TRUE(refA);
  a.Step(0.25);
  EXPECT_FALSE(refA);
  EXPECT_TRUE(refB);

  // Hooks ran with their own engine current: A saw frames 1..4 of a, B frames 1..5 of b.
  EXPECT_EQ(rec.Of("A", true).back(), "f4:De");
  EXPECT_TRUE(rec.Contains("5: B.Fr"));
  EXPECT_EQ(CurrentEngineOrNull(), &b.Engine());
}

}  // namespace
}  // namespace engine
