// Routines hosted by behaviours under the frame loop: when each wait resumes, joins, stops and failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/Node.h"
#include "tests/platform/engine/scene/RecordedEngineTest.h"
#include "tests/platform/engine/scene/RecordingBehaviour.h"

namespace engine {
namespace {

using enginetest::RecordingBehaviour;
using testsupport::HookRecorder;

// Runs coroutines hosted by behaviours through the frame loop and checks in which frame, and after
// which hook, a suspended routine goes on. Routines and hook reactions write notes into the same
// recorder that collects the hooks, so one list of "frame: text" lines shows how both interleave.
// The table tests run their cases in one engine whose frame counter keeps counting, so they
// measure frames from a saved `start` and destroy their host nodes before the next case.
constexpr double kDt = 0.25;

// The frame's lines without the physics steps and starts, which dt 0.25 makes many of.
std::vector<std::string> Hooks(const HookRecorder& rec, long long frame) {
  // Filtering is by substring, so routine notes such as "first" pass through and keep their place
  // between the hooks.
  std::vector<std::string> out;
  for (const auto& line : rec.Frame(frame)) {
    if (line.find(".Ph") == std::string::npos && line.find(".St") == std::string::npos) out.push_back(line);
  }
  return out;
}

// The first frame with this note, or 0.
long long FrameOf(const HookRecorder& rec, const std::string& note) {
  for (const auto& line : rec.Lines()) {
    // A line reads "3: resumed": the text begins two characters after the colon and the digits
    // before it are the frame. The first ": " is the one that counts, so a note may hold another.
    const auto colon = line.find(": ");
    if (line.substr(colon + 2) == note) return std::stoll(line.substr(0, colon));
  }
  // A note made before the first frame also gives 0, so callers can't tell it from a missing note
  // by this value.
  return 0;
}

// Lives as a local inside a coroutine. Its destructor runs when the coroutine's frame is
// destroyed, even at a suspension point, so the note shows when that happened.
struct Sentinel {
  HookRecorder* rec;
  std::string note;
  ~Sentinel() { rec->Note(note); }
};

Routine NoteTwice(HookRecorder* rec) {
  rec->Note("first");
  co_await NextFrame{};
  rec->Note("second");
}

// The name is taken by value because the coroutine reads it again after suspensions, when a
// caller's temporary would be gone.
Routine Endless(HookRecorder* rec, std::string name) {
  Sentinel s{rec, name + " destroyed"};
  for (;;) {
    rec->Note(name);
    co_await NextFrame{};
  }
}

class EngineRoutines : public enginetest::RecordedEngineTest {
 protected:
  // A recorded behaviour on its own active node.
  RecordingBehaviour* Host(const std::string& who, int order = 0, bool record = true) {
    // Without a recorder the host's own hooks leave no lines, so a test can compare the whole list
    // with the routine's notes.
    return Node::Create(who)->AddComponent<RecordingBehaviour>(record ? &rec : nullptr, who, order);
  }
};

TEST_F(EngineRoutines, FirstStepRunsInsideStartRoutineTheNextAfterEveryOnFrame) {
  RecordingBehaviour* h = Host("H");
  Host("K", 10);
  // The frame check makes the routine start once. Without it a new one would start in f2 as well.
  h->react = [this](RecordingBehaviour& self, const std::string& hook) {
    if (hook == "Fr" && Time::FrameCount() == 1) {
      self.StartRoutine(NoteTwice(&rec));
      rec.Note("returned");
    }
  };

  StepFrames(2, kDt);

  // "first" stands before "returned": StartRoutine runs the routine up to its first suspension
  // before it comes back to the hook.
  EXPECT_EQ(Hooks(rec, 1), (std::vector<std::string>{"H.Fr", "first", "returned", "K.Fr", "H.Af", "K.Af"}));
  // "second" follows K.Fr although K has the later order 10, so the routine phase lies after the
  // whole OnFrame pass and before OnAfterFrame.
  EXPECT_EQ(Hooks(rec, 2), (std::vector<std::string>{"H.Fr", "K.Fr", "second", "H.Af", "K.Af"}));
}

enum class TimedWait { Seconds, Realtime };

Routine WaitThenNote(TimedWait kind, double seconds, HookRecorder* rec) {
  if (kind == TimedWait::Seconds) {
    co_await WaitSeconds{seconds};
  } else {
    co_await WaitSecondsRealtime{seconds};
  }
  rec->Note("resumed");
}

// Each case starts its wait of 0.5 s inside OnFrame of its first frame, whose own dt does not
// count. At scale 1.0 the frames f2 and f3 add 0.25 each, which gives f3. At scale 0.5 they add
// 0.125, so four more frames are needed, which gives f5. At scale 0 scaled time stands still,
// while the real-time wait still ends in f3.
TEST_F(EngineRoutines, TimedWaitsStartedInF1) {
  struct Case {
    const char* name;
    TimedWait kind;
    double timeScale;
    long long resumedIn;  // 0: not by f20
  };
  const std::vector<Case> cases = {
      {"scaled", TimedWait::Seconds, 1.0, 3},
      {"scaled at half speed", TimedWait::Seconds, 0.5, 5},
      {"scaled when paused", TimedWait::Seconds, 0.0, 0},
      {"real time when paused", TimedWait::Realtime, 0.0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.Clear();
    const long long start = Frame();
    RecordingBehaviour* h = Host("H", 0, false);
    // `c` is captured by reference and refers to an element of `cases`, which outlives the host.
    // `start` makes the frame test fit whichever frame the case begins at.
    h->react = [this, &c, start](RecordingBehaviour& self, const std::string& hook) {
      if (hook == "Fr" && Time::FrameCount() == start + 1) self.StartRoutine(WaitThenNote(c.kind, 0.5, &rec));
    };
    Time::SetTimeScale(c.timeScale);
    StepFrames(20, kDt);
    // The recorder was cleared for this case, so 0 here means that the wait did not end within the
    // 20 frames.
    const long long at = FrameOf(rec, "resumed");
    EXPECT_EQ(at == 0 ? 0 : at - start, c.resumedIn);
    // The last case runs at scale 0, so the normal scale has to be put back after the loop as well
    // as between cases.
    Time::SetTimeScale(1.0);
    DestroyImmediate(&h->GetNode());
  }
}

Routine TwoEndsOfFrame(HookRecorder* rec) {
  co_await WaitEndOfFrame{};
  rec->Note("end 1");
  co_await WaitEndOfFrame{};
  rec->Note("end 2");
}

// The routine starts in OnFrame of f2 and its first wait ends after H.Af of that same frame. The
// second wait is made while the end-of-frame waits are being served. If it were served in the same
// round, "end 2" would show up in f2 instead of f3.
TEST_F(EngineRoutines, EndOfFrameComesAfterOnAfterFrameAndAWaitFromItGoesToTheNextFrame) {
  RecordingBehaviour* h = Host("H");
  h->react = [this](RecordingBehaviour& self, const std::string& hook) {
    if (hook == "Fr" && Time::FrameCount() == 2) self.StartRoutine(TwoEndsOfFrame(&rec));
  };

  StepFrames(3, kDt);

  EXPECT_EQ(Hooks(rec, 2), (std::vector<std::string>{"H.Fr", "H.Af", "end 1"}));
  EXPECT_EQ(Hooks(rec, 3), (std::vector<std::string>{"H.Fr", "H.Af", "end 2"}));
}

Routine EveryPhysicsStep(HookRecorder* rec, std::vector<double>* deltas) {
  for (;;) {
    co_await WaitPhysicsStep{};
    rec->Note("step");
    // Read during the physics phase, so the value expected is the fixed step of 0.02 and not the
    // frame's 0.01.
    deltas->push_back(Time::DeltaTime());
  }
}

// Frames of 0.01 fill the fixed step of 0.02 every second time: f1 reaches 0.01 and runs no step,
// f2 reaches 0.02 and runs one, and so on to f6.
TEST_F(EngineRoutines, PhysicsStepWaitAtHalfTheFixedStepResumesEveryOtherFrame) {
  std::vector<double> deltas;
  Host("H", 0, false)->StartRoutine(EveryPhysicsStep(&rec, &deltas));

  StepFrames(6, 0.01);

  std::vector<long long> frames;
  // stoll stops at the colon, so "4: step" gives 4. The unrecorded host leaves no other lines in
  // the list.
  for (const auto& line : rec.Lines()) frames.push_back(std::stoll(line));
  EXPECT_EQ(frames, (std::vector<long long>{2, 4, 6}));
  EXPECT_EQ(deltas, (std::vector<double>{0.02, 0.02, 0.02}));
}

// Any other word, such as "none", matches neither wait, and the routine ends within its first
// step. The conversion to std::string makes the comparison look at the text and not at the
// pointers.
Routine NoteAfter(const char* wait, double seconds, HookRecorder* rec) {
  if (std::string(wait) == "seconds") co_await WaitSeconds{seconds};
  if (std::string(wait) == "end of frame") co_await WaitEndOfFrame{};
  rec->Note("B ends");
}

Routine Joins(RoutineHandle b, HookRecorder* rec) {
  rec->Note("A joins");
  co_await b.Join();
  rec->Note("A goes on");
}

TEST_F(EngineRoutines, JoinGoesOnAtTheFirstRoutinePhaseAfterTheEnd) {
  struct Case {
    const char* name;
    const char* wait;  // how B ends
    long long goesOn;
  };
  const std::vector<Case> cases = {
      {"B ends in the routine phase of f2, before A is polled", "seconds", 2},
      {"B ends at the end of f1", "end of frame", 2},
      {"B has ended already: no suspension", "none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.Clear();
    const long long start = Frame();
    RecordingBehaviour* h = Host("H", 0, false);
    // B has to start first because A needs its handle. With "none" B has therefore ended before A
    // asks to join it.
    RoutineHandle b = h->StartRoutine(NoteAfter(c.wait, 0.5, &rec));
    h->StartRoutine(Joins(b, &rec));
    StepFrames(3, kDt);
    // The case that goes on at once begins at frame 6, after two cases of three frames, so its
    // expected frame can't be confused with the 0 that FrameOf gives for a missing note.
    EXPECT_EQ(FrameOf(rec, "A goes on"), c.goesOn == 0 ? start : start + c.goesOn) << rec.Dump();
    if (c.goesOn != 0) {
      const auto lines = rec.Frame(start + c.goesOn);
      // Being last in its frame shows that A goes on after B's note when both fall in the same
      // routine phase.
      EXPECT_EQ(lines.back(), "A goes on");
    } else {
      EXPECT_EQ(rec.Lines(), (std::vector<std::string>{std::to_string(start) + ": B ends",
                                                        std::to_string(start) + ": A joins",
                                                        std::to_string(start) + ": A goes on"}));
    }
    DestroyImmediate(&h->GetNode());
  }
}

// Three ways to stop B must destroy its coroutine frame and let A go on, while disabling the host
// must do neither. The last case is the counter-check: B keeps noting its name, and A stays
// suspended.
TEST_F(EngineRoutines, StoppingARoutineDestroysItsFramesAndReleasesItsJoinerDisablingDoesNot) {
  struct Case {
    const char* name;
    std::function<void(RoutineHandle&, RecordingBehaviour& bHost, Node& guard)> stop;
    bool stops;
  };
  const std::vector<Case> cases = {
      {"by handle", [](RoutineHandle& b, RecordingBehaviour&, Node&) { b.Stop(); }, true},
      {"by host deactivation", [](RoutineHandle&, RecordingBehaviour& host, Node&) { host.GetNode().SetActive(false); },
       true},
      {"by its guard", [](RoutineHandle&, RecordingBehaviour&, Node& guard) { Destroy(&guard); }, true},
      {"host disabled", [](RoutineHandle&, RecordingBehaviour& host, Node&) { host.SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.Clear();
    const long long start = Frame();
    RecordingBehaviour* bHost = Host("BHost", 0, false);
    RecordingBehaviour* aHost = Host("AHost", 0, false);
    Node* guard = Node::Create("guard");
    // In the guard case the node is gone by the cleanup and the raw pointer dangles. The Ref reads
    // null then.
    Ref<Node> guardRef = guard;
    // The second argument ties the routine to the guard node, which is a different node from the
    // host's.
    RoutineHandle b = bHost->StartRoutine(Endless(&rec, "B"), guard);
    aHost->StartRoutine(Joins(b, &rec));
    Step(kDt);

    c.stop(b, *bHost, *guard);
    StepFrames(2, kDt);

    const auto lines = rec.Lines();
    // The stop is called between frames, so an immediate one is noted under start + 1. The guard
    // goes through the queued Destroy, which is carried out in the next frame and noted under
    // start + 2. Both count.
    const bool destroyed = std::find(lines.begin(), lines.end(), std::to_string(start + 1) + ": B destroyed") !=
                               lines.end() ||
                           std::find(lines.begin(), lines.end(), std::to_string(start + 2) + ": B destroyed") !=
                               lines.end();
    EXPECT_EQ(destroyed, c.stops) << rec.Dump();
    EXPECT_EQ(FrameOf(rec, "A goes on") != 0, c.stops) << rec.Dump();
    EXPECT_EQ(b.Running(), !c.stops);
    // Two frames after the call B still steps once per frame, and nothing from A or from B's
    // sentinel appears.
    if (!c.stops) EXPECT_EQ(rec.Frame(start + 3), (std::vector<std::string>{"B"}));
    DestroyImmediate(&bHost->GetNode());
    DestroyImmediate(&aHost->GetNode());
    DestroyImmediate(guardRef.Get());
  }
}

// The suspension before the throw moves the failure out of StartRoutine and into the frame loop.
Routine ThrowsAfterAFrame() {
  co_await NextFrame{};
  throw Error("routine boom");
}

TEST_F(EngineRoutines, HostedFailuresAreLoggedAndTheRestGoesOn) {
  ExpectError("Exception in routine of RecordingBehaviour , msg:routine boom");
  ExpectError("Routine couldn't be started because the node 'Sleeper' of RecordingBehaviour is inactive");
  RecordingBehaviour* h = Host("H");
  RoutineHandle failing = h->StartRoutine(ThrowsAfterAFrame());
  // Shares the host with the failing routine, so its notes after f1, when the other one throws,
  // show that a failure ends one routine and not its neighbours.
  RoutineHandle other = h->StartRoutine(Endless(&rec, "other"));
  Node* sleeper = Node::Create("Sleeper");
  sleeper->SetActive(false);
  // The node is already inactive, so the routine is refused before its first step: "first" is
  // missing and the handle is not running.
  RoutineHandle never = sleeper->AddComponent<RecordingBehaviour>(&rec, "S")->StartRoutine(NoteTwice(&rec));

  StepFrames(2, kDt);

  EXPECT_EQ(ErrorCount("routine boom"), 1u);
  EXPECT_EQ(ErrorCount("Routine couldn't be started"), 1u);
  EXPECT_FALSE(failing.Running());
  EXPECT_FALSE(never.Running());
  EXPECT_FALSE(rec.Contains("0: first"));
  EXPECT_TRUE(other.Running());
  EXPECT_TRUE(rec.Contains("2: other"));
  EXPECT_TRUE(rec.Contains("2: H.Af"));
}

struct Waiter {
  int answersLeft;
  int polls = 0;
  bool KeepWaiting() {
    ++polls;
    // The count is compared before it is lowered: starting from 2 the answers are true (2), true
    // (1) and false (0), which makes three polls.
    return answersLeft-- > 0;
  }
};

Routine AwaitWaiter(Waiter* w, HookRecorder* rec) {
  // Awaits the caller's object itself, so the test can read `polls` afterwards. The object has to
  // outlive the routine.
  co_await *w;
  rec->Note("after");
}

// The first poll happens inside StartRoutine at frame 0, the second in f1, and the third, in f2,
// answers false. The count still being 3 after f4 shows that a finished wait is not polled again.
TEST_F(EngineRoutines, KeepWaitingObjectEndsAtTheFirstFalsePoll) {
  Waiter w{2};
  Host("H", 0, false)->StartRoutine(AwaitWaiter(&w, &rec));

  StepFrames(4, kDt);

  EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"2: after"}));
  EXPECT_EQ(w.polls, 3);
}

// With delay 0.25 and interval 0.75 the calls fall due at 0.25 and 1.0 s, which are frames 1 and
// 4. The next would be due at 1.75 s, in frame 7, after the six frames that are checked.
TEST_F(EngineRoutines, InvokeRepeatingCallsAfterTheDelayThenEveryInterval) {
  struct Case {
    double delay;
    double interval;
    std::vector<long long> calls;  // frames of the case, dt 0.25
  };
  const std::vector<Case> cases = {
      {0.5, 0.25, {2, 3, 4, 5, 6}},
      {0.5, 0.5, {2, 4, 6}},
      {0.25, 0.75, {1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.delay << " then every " << c.interval);
    const long long start = Frame();
    std::vector<long long> calls;
    RecordingBehaviour* h = Host("H", 0, false);
    // `calls` belongs to this turn of the loop, so the host must be destroyed before the turn
    // ends.
    h->InvokeRepeating([&calls, start] { calls.push_back(Time::FrameCount() - start); }, c.delay, c.interval);
    StepFrames(6, kDt);
    EXPECT_EQ(calls, c.calls);
    h->CancelInvokes();
    // Two frames are enough to catch a call that survived: the cases would have their next one in
    // frame 7, 8 and 7.
    StepFrames(2, kDt);
    EXPECT_EQ(calls, c.calls) << "still called after CancelInvokes";
    DestroyImmediate(&h->GetNode());
  }
}

}  // namespace
}  // namespace engine
