#pragma once
// A tween made of tweens, intervals and callbacks on one timeline. Its playhead moves with the frame
// time, never eased; each pass runs the starts, ends and callbacks it passed in timeline order (then
// in the order they were added), then writes every running child at its place.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenState.h"

namespace tween {

class SequenceState final : public TweenState {
 public:
  SequenceState();

  void Append(const std::shared_ptr<TweenState>& child);
  // At the start of the previous Append or Join.
  void Join(const std::shared_ptr<TweenState>& child);
  void Insert(double time, const std::shared_ptr<TweenState>& child);
  void AppendInterval(double seconds);
  void AppendCallback(std::function<void()> callback);

  void Goto(double time) override;
  void Complete() override;
  void ResetRun(bool writeStart) override;

  double Playhead() const { return playhead_; }

 protected:
  void OnKilled() override;

 private:
  struct Entry {
    std::shared_ptr<TweenState> tween;  // none for a callback
    TweenCallback callback;
    double start = 0.0;
    double length = 0.0;  // the child's delay and all its loops
    bool startFired = false;
    bool ended = false;
  };
  struct Event {
    double time;
    std::size_t index;
    int kind;  // 0 start or callback, 1 end
  };

  bool CanAdd();
  bool Adopt(const std::shared_ptr<TweenState>& child);
  void Place(const std::shared_ptr<TweenState>& child, double start);
  void AdvanceTo(double head);
  void RestartLoop();
  void Finish();

  std::vector<Entry> entries_;
  std::vector<Event> events_;  // reused by every pass
  double lastStart_ = 0.0;
  double playhead_ = 0.0;
  int loop_ = 0;
  bool advancing_ = false;
};

}  // namespace tween
