// Loading, activating and unloading scenes, and the object queries over them.
#include "platform/engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/Scene.h"
#include "tests/platform/engine/scene/RecordedEngineTest.h"
#include "tests/platform/engine/scene/RecordingBehaviour.h"

namespace engine {
namespace {

using enginetest::RecordingBehaviour;

// Exercises the scene life cycle through named builders: a test registers a function that creates
// nodes, loads it directly or asynchronously, and then checks the loaded scenes, the surviving
// objects and the recorded hooks. Hooks are held back while a builder runs and are delivered once
// it has finished. Target behaves just like RecordingBehaviour but is a type of its own, so an
// object query can pick it out from the other recorders.
class Target : public Cloneable<Target, RecordingBehaviour> {
 public:
  using Cloneable::Cloneable;
};

using Scenes = enginetest::RecordedEngineTest;

TEST_F(Scenes, DuringActivationAnEarlyOnCreateFindsALaterUnnotifiedObject) {
  std::vector<Target*> found;
  // Starts as true so that the later check fails if the reaction never runs.
  bool targetNotifiedYet = true;
  SceneManager::Register("EngineTest.FindDuringActivation", [&](Scene&) {
    // The reaction is attached after AddComponent returns. It still sees the creation hook because
    // that hook waits until the builder has ended.
    Node::Create("finder")->AddComponent<RecordingBehaviour>(&rec, "F")->react =
        [&](RecordingBehaviour&, const std::string& hook) {
          if (hook != "Cr") return;
          found = FindObjects<Target>();
          targetNotifiedYet = rec.Contains("0: T.Cr");
        };
    Node::Create("target")->AddComponent<Target>(&rec, "T");
  });

  Scene* scene = SceneManager::Load("EngineTest.FindDuringActivation");

  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(found.size(), 1u);
  // The target was the second root created, hence index 1.
  EXPECT_EQ(&found[0]->GetNode(), scene->GetRootNodes()[1]);
  EXPECT_FALSE(targetNotifiedYet);
  // Each object gets its create and enable hooks together before the next object gets any. All
  // carry frame 0, since Load notifies without needing a Step.
  EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"0: F.Cr", "0: F.En", "0: T.Cr", "0: T.En"}));
}

TEST_F(Scenes, SingleLoadKeepsOnlyThePersistentSceneAndKeptNodes) {
  Ref<Node> dropped;
  Ref<Node> kept;
  Ref<Node> keptChild;
  SceneManager::Register("EngineTest.SingleA", [&](Scene&) {
    dropped = Node::Create("dropped");
    kept = Node::Create("kept");
    keptChild = Node::Create("keptChild", &kept->GetTransform());
  });
  SceneManager::Register("EngineTest.SingleB", [](Scene&) { Node::Create("b"); });
  Scene* a = SceneManager::Load("EngineTest.SingleA");
  Scene* extra = SceneManager::Load("EngineTest.SingleB", LoadSceneMode::Additive);
  // Loaded scenes are listed in load order.
  ASSERT_EQ(SceneManager::Loaded(), (std::vector<Scene*>{a, extra}));
  KeepAcrossSceneLoads(keptChild.Get());  // moves its root

  // No mode is given, so this is a single load: it removes both earlier scenes at once, without a
  // Step.
  Scene* b = SceneManager::Load("EngineTest.SingleB");

  // The persistent scene still exists here but is not part of the loaded list.
  EXPECT_EQ(SceneManager::Loaded(), (std::vector<Scene*>{b}));
  EXPECT_EQ(SceneManager::Active(), b);
  EXPECT_FALSE(SceneManager::IsValid(a));
  EXPECT_FALSE(dropped);
  ASSERT_TRUE(kept);
  ASSERT_TRUE(keptChild);
  EXPECT_TRUE(kept->GetScene()->IsPersistent());
  // Keeping a child moves the whole tree, so the parent link survives.
  EXPECT_EQ(keptChild->Parent(), kept.Get());
  EXPECT_TRUE(keptChild->ActiveInHierarchy());
}

TEST_F(Scenes, NodeKeptAcrossLoadsByTheBuilderIsNotifiedWithTheScene) {
  Ref<Node> kept;
  SceneManager::Register("EngineTest.KeepWhileBuilding", [&](Scene&) {
    Node::Create("first")->AddComponent<RecordingBehaviour>(&rec, "F");
    kept = Node::Create("kept");
    kept->AddComponent<RecordingBehaviour>(&rec, "K");
    // The node leaves the scene being built before any hook has run. It must neither be notified
    // early here nor be missed when the scene is activated.
    KeepAcrossSceneLoads(kept.Get());
    EXPECT_TRUE(rec.Lines().empty()) << "notified while building";
  });

  SceneManager::Load("EngineTest.KeepWhileBuilding");
  Step(0.02);

  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->GetScene()->IsPersistent());
  EXPECT_TRUE(kept->ActiveInHierarchy());
  // Each hook appears exactly once, so the move caused no second creation or enabling.
  EXPECT_EQ(rec.Of("K"), (std::vector<std::string>{"Cr", "En", "St", "Ph", "Fr", "Af"})) << rec.Dump();
  EXPECT_EQ(rec.Of("F"), (std::vector<std::string>{"Cr", "En", "St", "Ph", "Fr", "Af"})) << rec.Dump();
}

TEST_F(Scenes, LoadAsyncProgressesAndWaitsForActivation) {
  SceneManager::Register("EngineTest.Async", [this](Scene&) {
    Node::Create("n")->AddComponent<RecordingBehaviour>(&rec, "T");
  });

  auto op = SceneManager::LoadAsync("EngineTest.Async", LoadSceneMode::Additive);
  // Has to be set before the first Step, or the scene could activate on its own.
  op->allowActivation = false;
  EXPECT_EQ(op->progress, 0.0f);
  EXPECT_FALSE(op->isDone);

  Step(0.02);
  Step(0.02);
  // Progress stops at 0.9 while activation is held back. The scene does not count as loaded and
  // its objects have had no hooks.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_FALSE(SceneManager::IsLoaded("EngineTest.Async"));
  EXPECT_TRUE(rec.Lines().empty()) << rec.Dump();

  op->allowActivation = true;
  Step(0.02);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(SceneManager::IsLoaded("EngineTest.Async"));
  // Activation comes early enough in the step for the new object to run through all its hooks,
  // from creation to after-frame, in that same frame.
  EXPECT_EQ(rec.Frame(3), (std::vector<std::string>{"T.Cr", "T.En", "T.St", "T.Ph", "T.Fr", "T.Af"}));
}

TEST_F(Scenes, UnloadAsyncDestroysTheScenesNodesWithTheirHooks) {
  Ref<RecordingBehaviour> t;
  Ref<Node> child;
  SceneManager::Register("EngineTest.Unload", [&](Scene&) {
    Node* n = Node::Create("n");
    t = n->AddComponent<RecordingBehaviour>(&rec, "T");
    child = Node::Create("child", &n->GetTransform());
  });
  Scene* scene = SceneManager::Load("EngineTest.Unload", LoadSceneMode::Additive);
  Step(0.02);
  rec.Clear();

  auto op = SceneManager::UnloadAsync("EngineTest.Unload");
  Step(0.02);

  EXPECT_TRUE(op->isDone);
  // The first Step was frame 1, so the unload finishes within the very next one.
  EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"2: T.Di", "2: T.De"}));
  EXPECT_FALSE(t);
  EXPECT_FALSE(child);
  EXPECT_FALSE(SceneManager::IsValid(scene));
  EXPECT_FALSE(SceneManager::IsLoaded("EngineTest.Unload"));
}

TEST_F(Scenes, ThrowingBuilderIsLoggedNothingIsNotifiedAndTheSceneIsNotLoaded) {
  ExpectError("EngineTest.Throws");
  Ref<RecordingBehaviour> t;
  SceneManager::Register("EngineTest.Throws", [&](Scene&) {
    // The component exists before the throw, so the failed load has a half-built scene to clear
    // away.
    t = Node::Create("n")->AddComponent<RecordingBehaviour>(&rec, "T");
    throw Error("builder boom");
  });

  for (LoadSceneMode mode : {LoadSceneMode::Additive, LoadSceneMode::Single}) {
    EXPECT_EQ(SceneManager::Load("EngineTest.Throws", mode), nullptr);
  }
  auto op = SceneManager::LoadAsync("EngineTest.Throws", LoadSceneMode::Additive);
  StepFrames(2, 0.02);

  // Two direct loads and one asynchronous load each log the error once.
  EXPECT_EQ(ErrorCount("builder boom"), 3u);
  // A failed load still completes its operation, so code waiting on it does not hang.
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(SceneManager::IsLoaded("EngineTest.Throws"));
  // Objects that never got a create hook get no disable or destroy hook either when they are
  // removed.
  EXPECT_TRUE(rec.Lines().empty()) << rec.Dump();
  EXPECT_FALSE(t);
  EXPECT_TRUE(FindObjects<RecordingBehaviour>(true).empty());
}

TEST_F(Scenes, FindObjectsListsInCreationOrderWithInactiveOnesWhenAsked) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  Node* c = Node::Create("c", &b->GetTransform());
  auto* t1 = c->AddComponent<Target>(nullptr, "1");
  b->SetActive(false);
  auto* t2 = b->AddComponent<Target>(nullptr, "2");
  auto* t3 = a->AddComponent<Target>(nullptr, "3");
  Node* d = Node::Create("d");
  auto* t4 = d->AddComponent<Target>(nullptr, "4");
  KeepAcrossSceneLoads(d);

  // The order is that of the components, not of their nodes: t3 sits on the oldest node but was
  // added third. Moving d to the persistent scene does not hide t4 or change its place.
  EXPECT_EQ(FindObjects<Target>(true), (std::vector<Target*>{t1, t2, t3, t4}));
  EXPECT_EQ(FindObjects<Target>(false), (std::vector<Target*>{t3, t4}));
  // Without an argument only active objects count, so t1 and t2 are passed over.
  EXPECT_EQ(FindFirstObject<Target>(), t3);
}

}  // namespace
}  // namespace engine
