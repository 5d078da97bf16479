// Control through handles: keep, restart, rewind, play, kill, complete, bindings and changes made by
// callbacks during a pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Node.h"
#include "platform/tween/ValueTweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace tweentest {
namespace {

// Drives float tweens through their handles and checks what reaches the value and in which order.
// A Probe is the target: its getter counts reads and its setter stores the value, records the
// write and, when a log is set, adds a named line, so several probes can share one log to show
// order. Its callbacks hold the probe's address, so a probe must stay in place while its tween can
// run. Tests create tweens first and then tick in steps of 0.1 s, so expected frames follow from
// delay plus duration.
struct Probe {
  float value = 0.0f;
  int reads = 0;
  std::vector<float> writes;
  std::vector<std::string>* log = nullptr;
  std::string name;

  tween::Tweener<float> To(float end, double duration) {
    return tween::To<float>(
        [this] {
          ++reads;
          return value;
        },
        [this](float v) {
          value = v;
          writes.push_back(v);
          if (log != nullptr) log->push_back(name + " write");
        },
        end, duration);
  }
};

TEST_F(TweenTest, KeptTweenRestartsWithItsDelayFromTheFirstStart) {
  Probe p;
  tween::Tween t = p.To(10.0f, 0.3).Delay(0.2).SetEase(tween::Ease::Linear).KeepOnComplete();
  // Five ticks cover the 0.2 s delay and the 0.3 s run.
  Ticks(5);
  ASSERT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  // A value that is neither start nor end shows whether Restart reads again: it writes 0, the
  // captured start, and not 5.
  p.value = 5.0f;
  p.writes.clear();

  t.Restart();
  EXPECT_EQ(p.value, 0.0f);  // the start captured the first time
  EXPECT_TRUE(t.IsPlaying());
  Tick();
  EXPECT_EQ(p.writes, std::vector<float>{0.0f});  // only Restart's own write: the delay runs again
  // These ticks bring the time since Restart to 0.3 s, which is 0.1 s into the run: 10 * 0.1 / 0.3
  // = 3.3333. Two more reach 0.5 s and the end.
  Ticks(2);
  EXPECT_NEAR(p.value, 3.333333f, 1e-4);
  Ticks(2);
  EXPECT_EQ(p.value, 10.0f);
  EXPECT_EQ(p.reads, 1);
}

TEST_F(TweenTest, RewindWritesTheStartAndStaysPaused) {
  Probe p;
  p.value = 1.0f;
  tween::Tween t = p.To(2.0f, 1.0).KeepOnComplete();
  Ticks(3);
  t.Rewind();
  EXPECT_EQ(p.value, 1.0f);
  EXPECT_FALSE(t.IsPlaying());
  // Counted after Rewind, because Rewind itself writes the start value.
  const std::size_t writes = p.writes.size();
  Ticks(5);
  EXPECT_EQ(p.writes.size(), writes);
  t.Play();
  Ticks(10);
  EXPECT_EQ(p.value, 2.0f);
}

TEST_F(TweenTest, PlayOnACompletedKeptTweenReplaysIt) {
  Probe p;
  int completions = 0;
  tween::Tween t = p.To(1.0f, 0.2).KeepOnComplete().OnComplete([&completions] { ++completions; });
  Ticks(2);
  ASSERT_EQ(completions, 1);
  t.Play();
  EXPECT_EQ(p.value, 0.0f);
  Ticks(2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(p.value, 1.0f);
}

TEST_F(TweenTest, KillStopsWritesRunsOnKillOnceAndNeverCompletes) {
  Probe p;
  int completions = 0;
  int kills = 0;
  tween::Tween t = p.To(1.0f, 0.5).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
  Ticks(2);
  t.Kill();
  // The second call finds a dead tween, so OnKill must still have run once.
  t.Kill();
  const std::size_t writes = p.writes.size();
  Ticks(5);
  EXPECT_EQ(p.writes.size(), writes);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
  t.Restart();  // a dead handle ignores calls
  Ticks(2);
  EXPECT_EQ(p.writes.size(), writes);
}

// No frame is stepped here: Complete does all the work at once. It still reads the start once,
// then writes the end and calls update and complete. The kill comes last because this tween is not
// kept.
TEST_F(TweenTest, CompleteBeforeTheStartReadsWritesTheEndThenCompletes) {
  std::vector<std::string> log;
  Probe p;
  p.log = &log;
  p.name = "t";
  p.To(6.0f, 1.0)
      .Delay(0.5)
      .OnUpdate([&log] { log.push_back("update"); })
      .OnComplete([&log] { log.push_back("complete"); })
      .OnKill([&log] { log.push_back("kill"); })
      .Complete();
  EXPECT_EQ(p.value, 6.0f);
  EXPECT_EQ(p.reads, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"t write", "update", "complete", "kill"}));
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenBeforeItsNextWrite) {
  engine::Node* node = engine::Node::Create("Target");
  Probe p;
  int kills = 0;
  int completions = 0;
  p.To(1.0f, 0.5).BindTo(node).OnKill([&kills] { ++kills; }).OnComplete([&completions] { ++completions; });
  Tick();
  ASSERT_EQ(p.writes.size(), 1u);
  engine::Destroy(node);
  Ticks(6);
  EXPECT_EQ(p.writes.size(), 1u);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, DeactivatingTheTargetDoesNotStopTheTween) {
  engine::Node* node = engine::Node::Create("Target");
  Probe p;
  p.To(1.0f, 0.5).BindTo(node);
  node->SetActive(false);
  Ticks(5);
  EXPECT_EQ(p.value, 1.0f);
}

// The order of creation matters: first advances before second, so its callback kills the victim
// before the victim's turn in the same pass. The callback holds a reference to the handle, which
// is filled in before the tick.
TEST_F(TweenTest, ATweenKilledByAnotherTweensCallbackGetsNoCallInThatPass) {
  Probe first;
  Probe second;
  tween::Tween victim;
  first.To(1.0f, 1.0).OnUpdate([&victim] { victim.Kill(); });
  victim = second.To(1.0f, 1.0);
  Tick();
  EXPECT_EQ(first.writes.size(), 1u);
  EXPECT_TRUE(second.writes.empty());
}

TEST_F(TweenTest, ATweenMadeInACallbackFirstMovesInTheNextFrame) {
  Probe first;
  Probe made;
  bool once = false;
  first.To(1.0f, 1.0).OnUpdate([&] {
    // OnUpdate runs again in the second frame, and without this guard it would start another tween
    // on the same probe.
    if (once) return;
    once = true;
    made.To(1.0f, 0.1);
  });
  Tick();
  EXPECT_TRUE(made.writes.empty());
  EXPECT_EQ(made.reads, 0);
  Tick();
  EXPECT_EQ(made.writes, std::vector<float>{1.0f});
}

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNext) {
  Ticks(3);
  Probe p;
  p.To(1.0f, 0.1);
  EXPECT_TRUE(p.writes.empty());
  Tick();
  EXPECT_EQ(p.writes, std::vector<float>{1.0f});
}

TEST_F(TweenTest, AdvanceOrderIsCreationOrder) {
  std::vector<std::string> log;
  Probe a;
  Probe b;
  a.log = &log;
  a.name = "a";
  b.log = &log;
  b.name = "b";
  // With a 0.1 s step the 0.05 s delay ends inside the first frame, so both tweens write in that
  // frame and their order can be compared.
  b.To(1.0f, 1.0).Delay(0.05);  // made first, so it goes first although it starts later
  a.To(1.0f, 1.0);
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"b write", "a write"}));
}

TEST_F(TweenTest, TweensInTheirDelayCountAsPlayingAndPausedOnesHold) {
  Probe p;
  tween::Tween t = p.To(1.0f, 0.5).Delay(1.0);
  EXPECT_TRUE(t.IsPlaying());
  Ticks(3);
  EXPECT_TRUE(t.IsPlaying());
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Ticks(20);
  EXPECT_TRUE(p.writes.empty());
  t.Play();
  // The run needs 1.0 + 0.5 = 1.5 s. Three ticks passed before the pause and twelve follow it, so
  // the end is reached just now, and the twenty paused ticks count for nothing.
  Ticks(12);
  EXPECT_EQ(p.value, 1.0f);
}

}  // namespace
}  // namespace tweentest
