// Sequences: placement of parts, the order of starts, ends and callbacks within a pass, large steps,
// kills, loops and the rules for adding parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/loop/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ValueTweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

using Log = std::vector<std::string>;

// A float tween that logs its start read and its completion.
struct Part {
  float value = 0.0f;
  // Lets a test show that a part never ran, which value alone cannot, as it might have been
  // written with the number it already had.
  int writes = 0;

  // The callbacks keep this and log by reference, so the Part and the log must outlive the tween.
  // The name is copied. The start line is logged by the getter, so it marks when the start value
  // is read, not when the tween is made.
  tween::Tweener<float> Make(Log& log, const std::string& name, float end, double duration) {
    return tween::To<float>(
               [this, &log, name] {
                 log.push_back(name + " start");
                 return value;
               },
               [this](float v) {
                 value = v;
                 ++writes;
               },
               end, duration)
        .OnComplete([&log, name] { log.push_back(name + " done"); });
  }
};

class SequenceOrder : public TweenTest {
 protected:
  // Append A (0.2), an interval of 0.3, a callback, Append B (0.2), Join C (0.1).
  tween::Sequence Build() {
    // On the timeline A runs from 0 to 0.2, the callback sits at 0.5 after the interval, B runs
    // from 0.5 to 0.7, and C, joined to B, from 0.5 to 0.6. The whole lasts 0.7.
    tween::Sequence seq = tween::NewSequence();
    seq.Append(a.Make(log, "A", 1.0f, 0.2))
        .AppendInterval(0.3)
        .AppendCallback([this] { log.push_back("cb"); })
        .Append(b.Make(log, "B", 1.0f, 0.2))
        .Join(c.Make(log, "C", 1.0f, 0.1))
        .OnComplete([this] { log.push_back("seq done"); });
    return seq;
  }
  // What each frame added to the log.
  std::vector<Log> Run(int frames, double dt = kDt) {
    // Cuts the log into one list for each frame; an empty list means that nothing happened in it.
    std::vector<Log> out;
    for (int i = 0; i < frames; ++i) {
      const std::size_t before = log.size();
      Tick(dt);
      out.emplace_back(log.begin() + static_cast<std::ptrdiff_t>(before), log.end());
    }
    return out;
  }

  Log log;
  Part a, b, c;
};

TEST_F(SequenceOrder, PartsStartAndEndInTimelineOrder) {
  // The returned handle is dropped and the sequence plays on, so the caller does not have to keep
  // it.
  Build();
  // A tick is 0.1 s, so frame 5 reaches 0.5, where the callback, B and C begin together. C ends in
  // frame 6, B and the sequence in frame 7, and frame 8 shows that nothing follows.
  const std::vector<Log> frames = Run(8);
  const std::vector<Log> expected = {
      {"A start"}, {"A done"}, {}, {}, {"cb", "B start", "C start"}, {"C done"}, {"B done", "seq done"}, {},
  };
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(c.value, 1.0f);
}

TEST_F(SequenceOrder, OneLargeStepRunsEverythingInTheSameOrder) {
  Build();
  engine::Time::SetTimeScale(3.0);  // one frame of 1/3 s is then 1.0 s of tween time
  Run(1, 1.0 / 3.0);
  // C is done before B although it was added after it: ends are ordered by their time, 0.6 before
  // 0.7, even when one step passes both.
  EXPECT_EQ(log, (Log{"A start", "A done", "cb", "B start", "C start", "C done", "B done", "seq done"}));
  EXPECT_EQ(b.value, 1.0f);
}

TEST_F(SequenceOrder, KillStopsLaterPartsWithoutCompletions) {
  tween::Sequence seq = Build();
  int kills = 0;
  seq.OnKill([&kills] { ++kills; });
  // Three ticks reach 0.3, inside the interval: A is done, B and C have not begun.
  Run(3);
  seq.Kill();
  // Enough ticks to pass the end at 0.7 had the sequence lived; neither later parts nor the
  // completion may appear in the log.
  Run(6);
  EXPECT_EQ(log, (Log{"A start", "A done"}));
  EXPECT_EQ(b.writes, 0);
  EXPECT_EQ(c.writes, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(SequenceOrder, CompleteRunsToTheEndInOnePass) {
  tween::Sequence seq = Build();
  Run(1);
  // Called at 0.1, in the middle of A. The rest runs inside this call, with the callback and
  // completions in timeline order and without another tick.
  seq.Complete();
  EXPECT_EQ(log, (Log{"A start", "A done", "cb", "B start", "C start", "C done", "B done", "seq done"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, AChildsDelayCountsInsideItsSlot) {
  Log log;
  Part a, b;
  tween::Sequence seq = tween::NewSequence();
  // The delay widens A's slot to 0.1 + 0.2 = 0.3. A reads its start at 0.1, when the delay is
  // over, and B begins at 0.3, in the same frame in which A ends.
  seq.Append(a.Make(log, "A", 1.0f, 0.2).Delay(0.1)).Append(b.Make(log, "B", 1.0f, 0.1));
  std::vector<Log> frames;
  for (int i = 0; i < 5; ++i) {
    const std::size_t before = log.size();
    Tick();
    frames.emplace_back(log.begin() + static_cast<std::ptrdiff_t>(before), log.end());
  }
  EXPECT_EQ(frames, (std::vector<Log>{{"A start"}, {}, {"A done", "B start"}, {"B done"}, {}}));
}

TEST_F(TweenTest, InsertPlacesAPartAtATime) {
  Log log;
  Part a, b;
  tween::Sequence seq = tween::NewSequence();
  // B lies from 0.2 to 0.3 within A's 0.4, so it starts on the second tick and ends on the third
  // while A is still running.
  seq.Append(a.Make(log, "A", 1.0f, 0.4)).Insert(0.2, b.Make(log, "B", 1.0f, 0.1));
  Ticks(2);
  EXPECT_EQ(log, (Log{"A start", "B start"}));
  Tick();
  EXPECT_EQ(log.back(), "B done");
}

TEST_F(TweenTest, LoopedSequencesReplayTheirParts) {
  Log log;
  Part a;
  int done = 0;
  tween::Sequence seq = tween::NewSequence();
  // Linear makes the halfway value 0.5; the default ease would give 0.75 there.
  seq.Append(a.Make(log, "A", 1.0f, 0.2).SetEase(tween::Ease::Linear)).Loops(2).OnComplete([&done] { ++done; });
  Tick();
  EXPECT_NEAR(a.value, 0.5f, 1e-6);
  Tick();
  EXPECT_EQ(log, (Log{"A start", "A done"}));
  EXPECT_EQ(a.value, 0.0f);  // the second loop begins, from the start again
  Tick();
  EXPECT_NEAR(a.value, 0.5f, 1e-6);
  Tick();
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(done, 1);
  // A completes once in each loop, but its start is read only in the first. Read again, it would
  // be 1, and the second loop would have nowhere to go.
  EXPECT_EQ(log, (Log{"A start", "A done", "A done"}));
}

TEST_F(TweenTest, PartsCannotBeAddedOnceTheSequencePlays) {
  Log log;
  Part a, late;
  tween::Sequence seq = tween::NewSequence();
  seq.Append(a.Make(log, "A", 1.0f, 0.5));
  // One tick sets the sequence playing, and from then on it refuses new parts.
  Tick();
  ExpectError("cannot take new parts");
  tween::Tween extra = late.Make(log, "late", 1.0f, 0.1);
  seq.Append(extra);
  EXPECT_EQ(ErrorCount("cannot take new parts"), 1u);
  // The refused tween lasts 0.1 s, so three ticks are more than it needs to finish by itself.
  Ticks(3);
  EXPECT_EQ(late.value, 1.0f);  // it was never taken in, so it plays on its own
}

TEST_F(TweenTest, AnEndlessPartPlaysOneLoop) {
  Log log;
  Part a;
  // Set up before the part is added, so the message is expected whenever the sequence reports the
  // loops.
  ExpectError("endless loops");
  tween::Sequence seq = tween::NewSequence();
  // A part without an end would leave the sequence without a length. It is cut to one loop, so A
  // takes 0.2 s and the sequence can complete.
  seq.Append(a.Make(log, "A", 1.0f, 0.2).Loops(-1)).OnComplete([&log] { log.push_back("seq done"); });
  Ticks(3);
  EXPECT_EQ(log, (Log{"A start", "A done", "seq done"}));
}

TEST_F(TweenTest, APartIsSteppedByItsSequenceOnly) {
  Log log;
  Part a;
  // Made before the sequence, so it starts out as a tween of its own and Append has to take it
  // over.
  tween::Tweener<float> part = a.Make(log, "A", 1.0f, 1.0);
  tween::Sequence seq = tween::NewSequence();
  seq.Append(part);
  // With the sequence paused, a write to the value could come only from the part being stepped
  // separately.
  seq.Pause();
  Ticks(3);
  EXPECT_EQ(a.writes, 0);
  EXPECT_EQ(Manager().ActiveCount(), 1u);  // only the sequence
}

}  // namespace
}  // namespace tweentest
