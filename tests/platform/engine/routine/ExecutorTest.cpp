// Executors stepped by hand: nesting of tasks, pass order, changes during a pass, failures and waits.
#include "platform/engine/routine/Executor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/routine/RoutineDeltaTime.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Wait.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Steps an Executor by hand, without the engine's frame loop, and checks what each Resume(dt)
// runs. The coroutines push marks into a Trace owned by the test, so the order and the pass of
// each step can be compared as plain lists. Adding a routine runs nothing yet: its first step
// belongs to the next pass. The tests cover nested awaits, order within a pass, changes and
// exceptions during a pass, and which waits work without the engine.
Routine Child(Trace* t) {
  t->push_back("c1");
  co_await NextFrame{};
  t->push_back("c2");
}

Routine Parent(Trace* t) {
  t->push_back("p1");
  co_await Child(t);
  t->push_back("p2");
  co_await Sleep(0.25);
  t->push_back("p3");
}

// What each Resume(dt) adds to the trace.
std::vector<Trace> ResumeSteps(Executor& ex, Trace& t, int resumes, double dt) {
  std::vector<Trace> steps;
  for (int i = 0; i < resumes; ++i) {
    // The size before the pass marks where its new entries begin. A pass that adds nothing gives
    // an empty Trace, which keeps the steps aligned with the resume numbers.
    const std::size_t before = t.size();
    ex.Resume(dt);
    steps.emplace_back(t.begin() + static_cast<std::ptrdiff_t>(before), t.end());
  }
  return steps;
}

// The child starts in the same resume as its await, and the parent goes on in the resume that ends
// the child. Sleep(0.25) begins in resume 2, whose own 0.1 is not counted. Resumes 3, 4 and 5
// bring it to 0.1, 0.2 and 0.3, so p3 comes in the fifth. Had resume 2 counted, p3 would come in
// the fourth.
TEST(Executor, AwaitedChildRunsAtOnceAndSleepCountsResumeTime) {
  Executor ex;
  Trace t;
  ex.Add(Parent(&t));

  const auto steps = ResumeSteps(ex, t, 5, 0.1);

  EXPECT_EQ(steps, (std::vector<Trace>{{"p1", "c1"}, {"c2", "p2"}, {}, {}, {"p3"}}));
  EXPECT_TRUE(ex.Finished());
  EXPECT_EQ(ex.Count(), 0u);
}

Task<bool> SleepThenTrue() {
  co_await Sleep(1.0);
  co_return true;
}

Routine AwaitBool(const int* resumeNumber, int* gotIn, bool* value) {
  *value = co_await SleepThenTrue();
  *gotIn = *resumeNumber;
}

// The sleep of 1.0 begins in resume 1, and resumes 2 to 5 add 4 x 0.25, so the value arrives in
// the fifth. The sixth shows that a finished routine does not write again.
TEST(Executor, ValueOfAnAwaitedTaskReachesTheParent) {
  Executor ex;
  int resume = 0;
  int gotIn = 0;
  bool value = false;
  ex.Add(AwaitBool(&resume, &gotIn, &value));

  // Counts with the outer variable because the routine reads it through a pointer to learn which
  // resume it is in.
  for (resume = 1; resume <= 6; ++resume) ex.Resume(0.25);

  EXPECT_EQ(gotIn, 5);
  EXPECT_TRUE(value);
}

Routine Named(Trace* t, std::string name) {
  for (;;) {
    t->push_back(name);
    co_await NextFrame{};
  }
}

TEST(Executor, EachPassRunsTheLastAddedFirst) {
  Executor ex;
  Trace t;
  ex.Add(Named(&t, "A"));
  ex.Add(Named(&t, "B"));

  ex.Resume(0.25);
  ex.Resume(0.25);

  EXPECT_EQ(t, (Trace{"B", "A", "B", "A"}));
}

Routine RecordDeltas(std::vector<double>* seen) {
  for (;;) {
    seen->push_back(RoutineDeltaTime());
    co_await NextFrame{};
  }
}

Routine ResumesInner(Executor* inner, std::vector<double>* seen) {
  for (;;) {
    seen->push_back(RoutineDeltaTime());
    inner->Resume(0.05);
    // Read again after the nested Resume to show that the outer pass gets its own time back.
    seen->push_back(RoutineDeltaTime());
    co_await NextFrame{};
  }
}

// The outer pass sees 0.1, the inner one 0.05, then the outer 0.1 again. Outside a Resume the
// value is 0.
TEST(Executor, RoutineDeltaTimeIsTheInnermostResumesTime) {
  Executor outer;
  Executor inner;
  std::vector<double> seen;
  inner.Add(RecordDeltas(&seen));
  outer.Add(ResumesInner(&inner, &seen));

  outer.Resume(0.1);

  EXPECT_EQ(seen, (std::vector<double>{0.1, 0.05, 0.1}));
  EXPECT_EQ(RoutineDeltaTime(), 0.0);
}

Routine RemovesAndAdds(Executor* ex, const std::shared_ptr<IResumable>* victim, Trace* t) {
  bool first = true;
  for (;;) {
    t->push_back("B");
    // Changes the executor in the first step alone. Otherwise a further C would be added in each
    // pass.
    if (first) {
      ex->Remove(*victim);
      ex->Add(Named(t, "C"));
      first = false;
    }
    co_await NextFrame{};
  }
}

// B was added last and runs first, so it removes A before A's turn comes. C, added in the same
// pass, waits for the second one, where it runs ahead of B as the newest item.
TEST(Executor, ItemRemovedDuringAPassIsSkippedAndOneAddedWaitsForTheNextPass) {
  Executor ex;
  Trace t;
  std::shared_ptr<IResumable> a = ex.Add(Named(&t, "A"));
  ex.Add(RemovesAndAdds(&ex, &a, &t));

  ex.Resume(0.25);
  EXPECT_EQ(t, (Trace{"B"}));
  EXPECT_FALSE(ex.Contains(a));

  ex.Resume(0.25);
  EXPECT_EQ(t, (Trace{"B", "C", "B"}));
}

Routine ThrowsInSecondResume(Trace* t) {
  t->push_back("T");
  co_await NextFrame{};
  throw Error("second resume");
}

// In the second pass B runs, T throws, and the exception leaves Resume before A has its turn. T is
// dropped, which leaves a count of 2, and the third pass runs B and A as usual.
TEST(Executor, ThrowingItemLeavesResumeAndIsDroppedTheRestRunNextPass) {
  Executor ex;
  Trace t;
  ex.Add(Named(&t, "A"));
  ex.Add(ThrowsInSecondResume(&t));
  ex.Add(Named(&t, "B"));

  ex.Resume(0.25);
  EXPECT_EQ(t, (Trace{"B", "T", "A"}));
  EXPECT_THROW(ex.Resume(0.25), Error);
  EXPECT_EQ(t, (Trace{"B", "T", "A", "B"}));
  EXPECT_EQ(ex.Count(), 2u);

  ex.Resume(0.25);
  EXPECT_EQ(t, (Trace{"B", "T", "A", "B", "B", "A"}));
}

template <class W>
Routine AwaitEngineWait(W wait) {
  // Lets the first resume pass without an error, so the throw is known to come from awaiting the
  // engine's wait.
  co_await NextFrame{};
  co_await wait;
}

TEST(Executor, EngineOnlyWaitsThrow) {
  // The lambdas capture nothing, so they convert to plain function pointers, and each call makes a
  // fresh routine.
  std::vector<std::pair<const char*, Routine (*)()>> cases = {
      {"WaitEndOfFrame", [] { return AwaitEngineWait(WaitEndOfFrame{}); }},
      {"WaitSeconds", [] { return AwaitEngineWait(WaitSeconds{1.0}); }},
      {"WaitSecondsRealtime", [] { return AwaitEngineWait(WaitSecondsRealtime{1.0}); }},
      {"WaitPhysicsStep", [] { return AwaitEngineWait(WaitPhysicsStep{}); }},
  };
  for (auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    Executor ex;
    ex.Add(make());
    ex.Resume(0.25);
    // A try block instead of EXPECT_THROW, because the message is examined too: it must name the
    // wait that was used.
    try {
      ex.Resume(0.25);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(name));
    }
    EXPECT_EQ(ex.Count(), 0u);
  }
}

struct Sentinel {
  Trace* t;
  std::string name;
  // Writes to the Trace when the coroutine frame holding it is destroyed, so the Trace has to be
  // alive at that moment.
  ~Sentinel() { t->push_back(name); }
};

Routine Level3(Trace* t) {
  Sentinel s{t, "level 3"};
  for (;;) co_await NextFrame{};
}
Routine Level2(Trace* t) {
  Sentinel s{t, "level 2"};
  co_await Level3(t);
}
Routine Level1(Trace* t) {
  Sentinel s{t, "level 1"};
  co_await Level2(t);
}

// All three levels hang suspended below one added item. Clear must destroy the inner frames along
// with the outer one, and the test leaves the order of their destruction open.
TEST(Executor, ClearDestroysEveryLevelOfASuspendedChain) {
  Executor ex;
  Trace t;
  ex.Add(Level1(&t));
  ex.Resume(0.25);
  ex.Resume(0.25);
  // Nothing in the Trace after two resumes proves that the three frames still exist, so the later
  // marks come from Clear.
  ASSERT_TRUE(t.empty());

  ex.Clear();

  EXPECT_THAT(t, ::testing::UnorderedElementsAre("level 1", "level 2", "level 3"));
  EXPECT_TRUE(ex.Finished());
}

// Says "keep waiting" a set number of times.
struct Waiter {
  int answersLeft;
  int polls = 0;
  bool KeepWaiting() {
    ++polls;
    // Compares first and lowers afterwards, so a start value of n gives n times true and then
    // false.
    return answersLeft-- > 0;
  }
};

Routine AwaitWaiter(Waiter* w, Trace* t) {
  co_await *w;
  t->push_back("after");
}

Routine AwaitUntil(Waiter* w, Trace* t) {
  // WaitUntil ends on true, so the answer is negated. This makes it end on the same poll as the
  // other two forms.
  co_await WaitUntil([w] { return !w->KeepWaiting(); });
  t->push_back("after");
}

Routine AwaitWhile(Waiter* w, Trace* t) {
  co_await WaitWhile([w] { return w->KeepWaiting(); });
  t->push_back("after");
}

TEST(Executor, PolledWaitsEndAtTheFirstFalsePoll) {
  const std::vector<std::pair<const char*, Routine (*)(Waiter*, Trace*)>> cases = {
      {"KeepWaiting object", &AwaitWaiter}, {"WaitUntil", &AwaitUntil}, {"WaitWhile", &AwaitWhile}};
  for (auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    Executor ex;
    Trace t;
    Waiter w{2};
    ex.Add(make(&w, &t));
    const auto steps = ResumeSteps(ex, t, 4, 0.25);
    // Polled at once, then once per resume.
    EXPECT_EQ(steps, (std::vector<Trace>{{}, {}, {"after"}, {}}));
    // The fourth resume finds the routine finished and must not poll again, otherwise this would
    // be 4.
    EXPECT_EQ(w.polls, 3);
    EXPECT_TRUE(ex.Finished());
  }
}

template <class F>
concept WaitUntilTakes = requires(F&& f) { WaitUntil(std::forward<F>(f)); };

// A lambda that owns state is refused as a temporary (see RoutineHandle.h) and taken once named; one that
// captures nothing to free stays inline.
const auto kOwning = [p = std::make_shared<int>(0)] { return *p == 0; };
constexpr auto kNonOwning = [] { return true; };
static_assert(!WaitUntilTakes<decltype(kOwning)>);
static_assert(WaitUntilTakes<decltype(kOwning)&>);
static_assert(WaitUntilTakes<decltype(kNonOwning)>);
static_assert(WaitUntilTakes<std::function<bool()>>);

Routine AwaitOwningPredicate(std::shared_ptr<int> answersLeft, Trace* t) {
  const auto done = [answersLeft = std::move(answersLeft)] { return (*answersLeft)-- <= 0; };
  co_await WaitUntil(done);
  t->push_back("after");
}

// Written inline in the co_await, g++ 12 released the lambda's shared_ptr twice here.
TEST(Executor, PolledWaitReleasesWhatItsPredicateOwnsOnce) {
  auto answersLeft = std::make_shared<int>(1);
  Executor ex;
  Trace t;
  ex.Add(AwaitOwningPredicate(answersLeft, &t));
  const auto steps = ResumeSteps(ex, t, 3, 0.25);
  EXPECT_EQ(steps, (std::vector<Trace>{{}, {"after"}, {}}));
  EXPECT_TRUE(ex.Finished());
  EXPECT_EQ(answersLeft.use_count(), 1);
}

}  // namespace
}  // namespace engine
