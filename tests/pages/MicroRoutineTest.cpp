// The after-frame runner: first steps at once, one resume per pass, failures reported once, removal
// that takes effect at once even in the middle of a pass.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pages/routine/MicroRoutine.h"

namespace {

using pages::MicroRoutine;

engine::Routine Steps(int steps, int* count, int failAt = 0) {
  for (int i = 1; i <= steps; ++i) {
    ++*count;
    if (i == failAt) throw std::runtime_error("step " + std::to_string(i));
    co_await engine::NextFrame{};
  }
}

engine::Routine Child(int* count) {
  ++*count;
  co_await engine::NextFrame{};
  ++*count;
}

engine::Routine Parent(int* count) {
  co_await Child(count);
  ++*count;
}

struct Runner {
  std::vector<std::string> failures;
  MicroRoutine micro{[this](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      failures.push_back(ex.what());
    }
  }};
};

TEST(MicroRoutine, AFirstStepThatFinishesIsNotListed) {
  Runner r;
  int count = 0;
  EXPECT_EQ(r.micro.AddRoutine(Steps(0, &count)), nullptr);
  EXPECT_EQ(r.micro.Count(), 0u);
  auto handle = r.micro.AddRoutine(Steps(2, &count));
  EXPECT_NE(handle, nullptr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(r.micro.Count(), 1u);
}

TEST(MicroRoutine, EachPassResumesOnceAndAnAwaitedChildRunsAtOnce) {
  Runner r;
  int count = 0;
  auto handle = r.micro.AddRoutine(Parent(&count));
  EXPECT_EQ(count, 1);
  r.micro.Update();
  EXPECT_EQ(count, 3);  // the child's second step and the parent's rest in one resume
  EXPECT_EQ(r.micro.Count(), 0u);
}

TEST(MicroRoutine, ARoutineAddedDuringAPassRunsTwoStepsInThatFrame) {
  Runner r;
  int added = 0;
  int host = 0;
  auto spawner = [&]() -> engine::Routine {
    ++host;
    co_await engine::NextFrame{};
    r.micro.AddRoutine(Steps(5, &added));
    co_await engine::NextFrame{};
  };
  r.micro.AddRoutine(spawner());
  r.micro.Update();
  EXPECT_EQ(added, 2);
  r.micro.Update();
  EXPECT_EQ(added, 3);
}

TEST(MicroRoutine, AFailingStepIsSteppedThenReportedOnce) {
  Runner r;
  int count = 0;
  int other = 0;
  r.micro.AddRoutine(Steps(5, &count, 3));
  r.micro.AddRoutine(Steps(5, &other));
  for (int i = 0; i < 4; ++i) r.micro.Update();
  EXPECT_EQ(count, 3);
  EXPECT_EQ(other, 5);
  EXPECT_EQ(r.failures, std::vector<std::string>{"step 3"});
}

TEST(MicroRoutine, AFailingCallbackIsIgnored) {
  MicroRoutine micro([](std::exception_ptr) { throw std::runtime_error("callback"); });
  int count = 0;
  int other = 0;
  micro.AddRoutine(Steps(3, &count, 2));
  micro.AddRoutine(Steps(3, &other));
  EXPECT_NO_THROW(micro.Update());
  EXPECT_EQ(other, 2);
}

TEST(MicroRoutine, RemovingAnUnknownHandleChangesNothing) {
  Runner r;
  int count = 0;
  auto listed = r.micro.AddRoutine(Steps(3, &count));
  auto stranger = std::make_shared<MicroRoutine::Routine>();
  r.micro.RemoveRoutine(stranger);
  r.micro.RemoveRoutine(nullptr);
  EXPECT_FALSE(stranger->cancelled);
  r.micro.Update();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(r.micro.Count(), 1u);
}

TEST(MicroRoutine, AHandleRemovedDuringAPassIsNotSteppedAgainInIt) {
  Runner r;
  int victim = 0;
  MicroRoutine::Handle victimHandle;
  auto remover = [&]() -> engine::Routine {
    co_await engine::NextFrame{};
    r.micro.RemoveRoutine(victimHandle);
    co_await engine::NextFrame{};
  };
  r.micro.AddRoutine(remover());
  victimHandle = r.micro.AddRoutine(Steps(5, &victim));
  EXPECT_EQ(victim, 1);
  r.micro.Update();
  EXPECT_EQ(victim, 1);
  EXPECT_TRUE(victimHandle->cancelled);
  EXPECT_EQ(r.micro.Count(), 1u);
  r.micro.Update();
  EXPECT_EQ(victim, 1);
}

TEST(MicroRoutine, RemovalOutsideAPassDropsTheRoutineAtOnce) {
  Runner r;
  int count = 0;
  auto handle = r.micro.AddRoutine(Steps(5, &count));
  r.micro.RemoveRoutine(handle);
  EXPECT_EQ(r.micro.Count(), 0u);
  r.micro.Update();
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(r.micro.running());
}

}  // namespace
