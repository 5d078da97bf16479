// The scene singletons: adopting, lazy creation, duplicates, recreation, the routine host's end, and the
// plain singleton.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/singleton/EngineSingleton.h"
#include "utility/singleton/RoutineManager.h"
#include "utility/singleton/Singleton.h"

namespace utilitytest {
namespace {

class Clock : public engine::Cloneable<Clock, utility::EngineSingleton<Clock>> {
 public:
  Clock* seenAtCreation = nullptr;

 protected:
  // Asks for the instance while it is still being created. The new object must already be
  // registered at this point, or the call would not find it and would fall back to creating
  // another.
  void OnCreate() override { seenAtCreation = Instance(); }
};

// A second singleton type, so the duplicate test does not depend on Clock and its hook.
class Settings : public engine::Cloneable<Settings, utility::EngineSingleton<Settings>> {};

// Has no engine base class: the plain singleton needs neither a node nor a running engine.
struct Analytics {
  int events = 0;
};

using Singletons = testsupport::HeadlessEngineTest;

// The component is placed before the first call to Instance, so it is found and adopted. Adoption
// must not move its node to the persistent scene; only a lazily created one lives there.
TEST_F(Singletons, AdoptsTheOneSceneInstanceAndLeavesItInItsScene) {
  engine::Node* node = engine::Node::Create("Timekeeper");
  Clock* placed = node->AddComponent<Clock>();
  engine::Scene* scene = node->GetScene();
  EXPECT_EQ(Clock::Instance(), placed);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "[Singleton] Timekeeper (Clock) was created"));
  EXPECT_EQ(node->GetScene(), scene);
  EXPECT_NE(scene, &E().PersistentScene());
}

TEST_F(Singletons, LazyCreationWarnsAndKeepsTheNodeAcrossLoads) {
  Clock* made = Clock::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetNode().Name(), "Singleton_Clock");
  EXPECT_EQ(made->GetNode().GetScene(), &E().PersistentScene());
  EXPECT_TRUE(
      Logged(engine::LogLevel::Warning,
             "[Singleton] Use Lazy Initialization\nSingleton_Clock (Clock) was created with KeepAcrossSceneLoads"));
  EXPECT_EQ(made->seenAtCreation, made);  // its own hooks already find it
  // With the log emptied, the second call has to be completely silent: the warning belongs to the
  // creation, not to each access.
  Capture().Clear();
  EXPECT_EQ(Clock::Instance(), made);
  EXPECT_TRUE(Capture().Entries().empty());
}

TEST_F(Singletons, TwoInstancesLogAnErrorWithTheCountAndTheFirstServes) {
  Settings* first = engine::Node::Create("A")->AddComponent<Settings>();
  engine::Node::Create("B")->AddComponent<Settings>();
  ExpectError("[Singleton] Settings already has 2 in the scene");
  EXPECT_EQ(Settings::Instance(), first);
  // The repeated call checks that the choice is stable and that the error is logged once, not on
  // every access.
  EXPECT_EQ(Settings::Instance(), first);
  EXPECT_EQ(ErrorCount("already has 2"), 1u);
}

TEST_F(Singletons, ADestroyedInstanceIsMadeAgain) {
  Clock* first = Clock::Instance();
  const int firstId = first->GetInstanceID();  // the new one may reuse the old one's memory
  engine::Destroy(&first->GetNode());
  // The step completes the destruction, so the next call finds no instance and makes one.
  Step();
  Clock* second = Clock::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);
  EXPECT_EQ(Clock::Instance(), second);
}

// Unlike Clock, this singleton is not made again once destroyed: callers get null from then on and
// must be ready for it.
TEST_F(Singletons, TheRoutineHostStaysGoneAfterItsDestruction) {
  utility::RoutineManager* host = utility::RoutineManager::Instance();
  ASSERT_NE(host, nullptr);
  engine::Destroy(&host->GetNode());
  Step();
  Capture().Clear();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(utility::RoutineManager::Instance(), nullptr);
  // Each refused call logs its own warning, so two calls give two. The count is read before
  // ProgressionTask is tried, which keeps that call out of it.
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(
      Logged(engine::LogLevel::Warning, "[Singleton] Instance RoutineManager have destroyed (Maybe application quit)"));
  // Without a host the task cannot start, and the caller gets an invalid handle instead of an
  // exception.
  EXPECT_FALSE(utility::RoutineManager::ProgressionTask(
                   1.0f, [](float) {}, utility::EaseStyle::Linear)
                   .Valid());
}

TEST_F(Singletons, ProgressionTaskEasesZeroToOneOnTheHost) {
  std::vector<float> values;
  engine::RoutineHandle handle = utility::RoutineManager::ProgressionTask(
      0.2f, [&values](float v) { values.push_back(v); }, utility::EaseStyle::Linear);
  EXPECT_TRUE(handle.Running());
  // With a duration of 0.2 s, each frame of 0.1 s moves the linear value by 0.5. Both ends, 0 and
  // 1, are reported exactly once, and the routine then ends.
  StepFrames(3, 0.1);
  EXPECT_EQ(values, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_FALSE(handle.Running());
}

TEST_F(Singletons, EachEngineHasItsOwnInstance) {
  Clock* mine = Clock::Instance();
  engine::HeadlessPlatform platform;
  // The platform is declared before the engine that refers to it, so it is destroyed after it.
  engine::Engine other(engine::EngineConfig{}, platform);
  {
    // Makes the other engine current until the inner block ends. After that, Instance must find
    // the first engine's clock again, unchanged.
    engine::EngineScope scope(other);
    Clock* theirs = Clock::Instance();
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(theirs->OwnerEngine(), &other);
  }
  EXPECT_EQ(Clock::Instance(), mine);
  other.Shutdown();
}

TEST(PlainSingleton, EveryCallerGetsTheSameObject) {
  Analytics& a = utility::Singleton<Analytics>::Instance();
  a.events = 3;
  // The address is compared, so an equal copy would not pass. The changed count stays in the
  // object for the rest of the process.
  EXPECT_EQ(&utility::Singleton<Analytics>::Instance(), &a);
  EXPECT_EQ(utility::Singleton<Analytics>::Instance().events, 3);
}

}  // namespace
}  // namespace utilitytest
