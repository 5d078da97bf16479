/*
 * Stores children and callbacks as entries on a timeline and plays them by moving a playhead.
 * Building calls pass CanAdd, and for children Adopt, before an entry is stored. Goto splits the
 * time into delay, whole loops and a rest, and AdvanceTo fires what was passed and positions the
 * running children. The startFired and ended flags stop an entry from firing twice in a loop.
 * Callbacks may kill the sequence, so killed is tested again after them.
 */
#include "platform/tween/SequenceState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/core/Log.h"

namespace tween {

SequenceState::SequenceState() { ease = Ease::Linear; }

bool SequenceState::CanAdd() {
  if (killed) return false;
  if (advanced) {
    engine::Log::Error("[Tween] A sequence cannot take new parts once it has started playing");
    return false;
  }
  return true;
}

bool SequenceState::Adopt(const std::shared_ptr<TweenState>& child) {
  if (!child || child->killed) return false;
  if (child.get() == this || child->parent != nullptr) {
    engine::Log::Error("[Tween] A tween can be part of one sequence only");
    return false;
  }
  if (child->loops < 0) {
    engine::Log::Error("[Tween] A tween with endless loops cannot be part of a sequence; it plays one loop");
    child->loops = 1;
  }
  // The parent link also keeps a finished child alive, because Finish kills parentless tweens
  // only; later loops need the child again.
  child->parent = this;
  child->playing = true;
  return true;
}

// The length is measured now, so the child's delay, duration and loops must be set before it is
// added. The sequence grows only if the child ends later: at duration 2, a child of length 3
// placed at 1 makes it 4.
void SequenceState::Place(const std::shared_ptr<TweenState>& child, double start) {
  Entry entry;
  entry.tween = child;
  entry.start = start;
  entry.length = child->FullLength();
  duration = std::max(duration, start + entry.length);
  entries_.push_back(std::move(entry));
}

void SequenceState::Append(const std::shared_ptr<TweenState>& child) {
  if (!CanAdd() || !Adopt(child)) return;
  // Must be saved before Place, which raises duration.
  lastStart_ = duration;
  Place(child, duration);
}

void SequenceState::Join(const std::shared_ptr<TweenState>& child) {
  if (!CanAdd() || !Adopt(child)) return;
  Place(child, lastStart_);
  lastStart_ = entries_.back().start;
}

// Leaves lastStart_ alone, so a following Join still lines up with the last Append or Join.
void SequenceState::Insert(double time, const std::shared_ptr<TweenState>& child) {
  if (!CanAdd() || !Adopt(child)) return;
  Place(child, std::max(0.0, time));
}

void SequenceState::AppendInterval(double seconds) {
  if (!CanAdd()) return;
  duration += std::max(0.0, seconds);
}

void SequenceState::AppendCallback(std::function<void()> callback) {
  if (!CanAdd()) return;
  Entry entry;
  entry.callback = std::make_shared<const std::function<void()>>(std::move(callback));
  entry.start = duration;
  entries_.push_back(std::move(entry));
}

// Takes time including the delay. With delay 1, duration 2 and 3 loops, time 5.5 gives local 4.5:
// two loops are played out and the third is placed at 0.5.
void SequenceState::Goto(double time) {
  if (killed || completed) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  advanced = true;
  elapsed = time;
  if (time < delay - kTimeTolerance) return;
  startRead = true;
  const double local = std::max(0.0, time - delay);
  const bool finishing = loops >= 0 && (duration <= 0.0 || local >= duration * loops - kTimeTolerance);
  int targetLoop = 0;
  if (finishing) {
    // The last loop is not restarted, so the end values stay in place.
    targetLoop = std::max(0, loops - 1);
  } else if (duration > 0.0) {
    targetLoop = static_cast<int>(std::floor(local / duration + 1e-9));
  }
  // Skipped loops are played to their end, so a long frame does not lose their callbacks.
  while (loop_ < targetLoop) {
    AdvanceTo(duration);
    if (killed) return;
    RestartLoop();
    ++loop_;
  }
  if (finishing) {
    AdvanceTo(duration);
    if (!killed) Finish();
    return;
  }
  AdvanceTo(std::max(0.0, local - loop_ * duration));
  Raise(onUpdate);
}

void SequenceState::Complete() {
  if (killed || completed) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  advanced = true;
  startRead = true;
  if (loops >= 0) {
    Goto(FullLength());
    return;
  }
  // Endless loops have no full length, so the current loop is played out instead.
  AdvanceTo(duration);
  if (!killed) Finish();
}

void SequenceState::AdvanceTo(double head) {
  // A callback may move this sequence again (Complete, Restart): that nested pass gets its own list.
  std::vector<Event> nested;
  std::vector<Event>& events = advancing_ ? nested : events_;
  struct Guard {
    bool& flag;
    bool previous;
    ~Guard() { flag = previous; }
  } guard{advancing_, advancing_};
  advancing_ = true;
  events.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const double startTime = e.start + (e.tween ? e.tween->delay : 0.0);
    if (!e.startFired && startTime <= head + kTimeTolerance) events.push_back({startTime, i, 0});
    if (e.tween && !e.ended && e.start + e.length <= head + kTimeTolerance) {
      events.push_back({e.start + e.length, i, 1});
    }
  }
  // Ties go by order of adding: a child ending at 2 writes its end before the next one, starting
  // at 2, reads its start. The kind comes last so that a child of no length starts before it ends.
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.index != b.index) return a.index < b.index;
    return a.kind < b.kind;
  });
  for (const Event& ev : events) {
    if (killed) return;
    Entry& e = entries_[ev.index];
    if (ev.kind == 0) {
      // A nested pass started by a callback may have fired this entry already.
      if (e.startFired) continue;
      e.startFired = true;
      if (e.tween) {
        // Makes the child read its start value in timeline order, before later events change it.
        e.tween->Goto(e.tween->delay);
      } else if (e.callback) {
        const TweenCallback callback = e.callback;
        (*callback)();
      }
    } else {
      if (e.ended) continue;
      e.ended = true;
      e.tween->Goto(e.length);
    }
  }
  for (Entry& e : entries_) {
    if (killed) return;
    if (!e.tween || e.ended || e.start > head + kTimeTolerance) continue;
    e.tween->Goto(std::clamp(head - e.start, 0.0, e.length));
  }
  playhead_ = head;
}

void SequenceState::RestartLoop() {
  // Backwards, so the earliest start value is written last. After 0 to 5 and then 5 to 10 on one
  // property, this writes 5, then 0.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->tween && it->startFired) it->tween->ResetRun(true);
    it->startFired = false;
    it->ended = false;
  }
  playhead_ = 0.0;
}

void SequenceState::ResetRun(bool writeStart) {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->tween && (it->startFired || it->tween->startRead)) it->tween->ResetRun(writeStart);
    it->startFired = false;
    it->ended = false;
  }
  playhead_ = 0.0;
  loop_ = 0;
  completed = false;
  elapsed = 0.0;
}

void SequenceState::Finish() {
  completed = true;
  playing = false;
  if (!Raise(onUpdate)) return;
  if (!Raise(onComplete)) return;
  if (!keepOnComplete && parent == nullptr) Kill();
}

void SequenceState::OnKilled() {
  for (Entry& e : entries_) {
    if (e.tween) e.tween->Kill();
  }
}

}  // namespace tween
