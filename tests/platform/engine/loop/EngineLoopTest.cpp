// Platform events and shutdown as the frame loop delivers them.
#include "platform/engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/loop/Application.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/platform/engine/scene/RecordedEngineTest.h"
#include "tests/platform/engine/scene/RecordingBehaviour.h"

namespace engine {
namespace {

using enginetest::RecordingBehaviour;
using testsupport::HookRecorder;

using EngineLoop = enginetest::RecordedEngineTest;

// Both pause values go in before a single step, so the test covers several events delivered in one
// frame as well as their order.
TEST_F(EngineLoop, PauseAndQuitEvents) {
  Node::Create("n")->AddComponent<RecordingBehaviour>(&rec, "B");
  std::vector<bool> paused;
  auto connection = Application::PauseChanged().Connect([&](bool p) { paused.push_back(p); });

  Headless().Platform().PostPause(true);
  Headless().Platform().PostPause(false);
  Headless().Platform().PostQuit();
  // Posting only queues an event. The quit request stays false until the step below makes the loop
  // take it from the platform.
  EXPECT_FALSE(Application::QuitRequested());
  Step(0.02);

  EXPECT_EQ(paused, (std::vector<bool>{true, false}));
  // The two pause hooks are the first entries of frame 1, so the loop delivers platform events
  // ahead of the frame's other hooks, in the order they were posted.
  EXPECT_EQ(rec.Frame(1).at(0), "B.Pa1");
  EXPECT_EQ(rec.Frame(1).at(1), "B.Pa0");
  EXPECT_TRUE(Application::QuitRequested());
  connection.Disconnect();
}

// Lives as a local inside the coroutine, so its destructor notes the moment the coroutine's frame
// is destroyed. A handle that merely stops reporting the routine as running would not prove that.
struct Sentinel {
  HookRecorder* rec;
  ~Sentinel() { rec->Note("routine frames destroyed"); }
};

// Never returns by itself, so `s` can die only when the suspended coroutine is destroyed from
// outside.
Routine Forever(HookRecorder* rec) {
  Sentinel s{rec};
  for (;;) co_await NextFrame{};
}

TEST_F(EngineLoop, ShutdownQuitsDestroysEverySceneAndStopsRoutines) {
  Node* n = Node::Create("in scene");
  RoutineHandle routine = n->AddComponent<RecordingBehaviour>(&rec, "S")->StartRoutine(Forever(&rec));
  Node* kept = Node::Create("kept");
  kept->AddComponent<RecordingBehaviour>(&rec, "P");
  // Shutdown has to reach this node too, although scene loads leave it alone.
  KeepAcrossSceneLoads(kept);
  bool quitting = false;
  auto connection = Application::Quitting().Connect([&] { quitting = true; });
  Step(0.02);
  // Drops the hooks of creation and of frame 1, so the exact lists below hold shutdown hooks
  // alone.
  rec.Clear();

  E().Shutdown();

  EXPECT_TRUE(quitting);
  EXPECT_TRUE(E().IsShutDown());
  EXPECT_FALSE(routine.Running());
  // Quit comes first, while the component is still enabled; then disable, then destroy.
  EXPECT_EQ(rec.Of("S"), (std::vector<std::string>{"Qu", "Di", "De"})) << rec.Dump();
  EXPECT_EQ(rec.Of("P"), (std::vector<std::string>{"Qu", "Di", "De"})) << rec.Dump();
  EXPECT_TRUE(rec.Contains("1: routine frames destroyed")) << rec.Dump();
  EXPECT_EQ(E().RunningRoutineCount(), 0u);
  Step(0.02);
  EXPECT_EQ(E().frameCount, 1) << "a shut-down engine does not step";
  connection.Disconnect();
}

}  // namespace
}  // namespace engine
