// Actions from any thread run on the main thread, once per frame, in each thread's order.
#include "utility/dispatch/EngineMainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/HeadlessEngine.h"

namespace utilitytest {
namespace {

using utility::EngineMainThreadDispatcher;

class Dispatcher : public testsupport::HeadlessEngineTest {
 protected:
  // The node is created in whichever engine is current at the time of the call, which matters once
  // a test holds two engines.
  EngineMainThreadDispatcher* Place() { return engine::Node::Create("Dispatcher")->AddComponent<EngineMainThreadDispatcher>(); }
};

TEST_F(Dispatcher, FourThreadsOfAHundredActionsRunOnTheMainThreadInEachThreadsOrder) {
  EngineMainThreadDispatcher* dispatcher = Place();
  const std::thread::id main = std::this_thread::get_id();
  std::map<int, std::vector<int>> seen;  // touched on the main thread only
  bool offMain = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) {
        // t and i are copied, because they are gone or changed by the time the action runs. The
        // rest is captured by reference and outlives the queue's run in this test.
        dispatcher->Enqueue([&, t, i] {
          offMain |= std::this_thread::get_id() != main;
          seen[t].push_back(i);
        });
      }
    });
  }
  // Joining first means all 400 actions are queued before the frame begins, so a single step has
  // to run every one. Order is checked within each thread only; how the threads interleave is left
  // open.
  for (std::thread& th : threads) th.join();
  Step();
  EXPECT_FALSE(offMain);
  for (int t = 0; t < 4; ++t) {
    ASSERT_EQ(seen[t].size(), 100u) << "thread " << t;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(seen[t][static_cast<std::size_t>(i)], i);
  }
}

TEST_F(Dispatcher, AnActionThatEnqueuesRunsTheNewOneNextFrame) {
  EngineMainThreadDispatcher* dispatcher = Place();
  std::vector<long long> frames;
  dispatcher->Enqueue([&] {
    frames.push_back(Frame());
    // The inner action is queued while the queue is being run. It waits for frame 2, so an action
    // that keeps queueing itself cannot hold up a frame forever.
    dispatcher->Enqueue([&] { frames.push_back(Frame()); });
  });
  Step();
  EXPECT_EQ(frames, (std::vector<long long>{1}));
  Step();
  EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
}

TEST_F(Dispatcher, AThrowingActionIsLoggedAndTheOthersRun) {
  EngineMainThreadDispatcher* dispatcher = Place();
  int ran = 0;
  ExpectError("queued action failed");
  dispatcher->Enqueue([&] { ++ran; });
  // The throwing action sits between two good ones, so a count of 2 shows that the one after it
  // still ran.
  dispatcher->Enqueue([] { throw std::runtime_error("queued action failed"); });
  dispatcher->Enqueue([&] { ++ran; });
  Step();
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(ErrorCount("queued action failed"), 1u);
}

TEST_F(Dispatcher, ActionsQueuedWithNoDispatcherRunOnceOneExists) {
  // The queue belongs to the engine, not to a dispatcher, so a worker can add to it before one
  // exists. Three frames pass with nothing run, and nothing is lost.
  auto queue = EngineMainThreadDispatcher::QueueOf(E());
  int ran = 0;
  std::thread worker([&] { EngineMainThreadDispatcher::Enqueue(*queue, [&] { ++ran; }); });
  worker.join();
  StepFrames(3);
  EXPECT_EQ(ran, 0);
  Place();
  Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(Dispatcher, TheQueueOutlivesItsDispatcherAndWorldsStayApart) {
  EngineMainThreadDispatcher* first = Place();
  int here = 0, there = 0;
  // Creating this second engine makes its world current, so the dispatcher node created below
  // lands there and not in the fixture's world.
  testsupport::HeadlessEngine other("other");
  auto otherQueue = EngineMainThreadDispatcher::QueueOf(other.Engine());
  engine::Node::Create("Dispatcher")->AddComponent<EngineMainThreadDispatcher>();
  EngineMainThreadDispatcher::Enqueue(*otherQueue, [&] { ++there; });
  first->Enqueue([&] { ++here; });
  // The dispatcher goes before any frame could run its action, which leaves that action waiting in
  // the first world's queue.
  engine::DestroyImmediate(&first->GetNode());
  Step();
  EXPECT_EQ(here, 0) << "no dispatcher in this world any more";
  other.Step();
  EXPECT_EQ(there, 1);
  EXPECT_EQ(here, 0) << "the other world's dispatcher ran this world's queue";
  // Without this scope, Place() would add the new dispatcher to the other world and the waiting
  // action would still not run.
  engine::EngineScope back(E());  // `other` is current while it lives
  Place();
  Step();
  EXPECT_EQ(here, 1);
}

}  // namespace
}  // namespace utilitytest
