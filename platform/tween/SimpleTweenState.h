#pragma once
// A tween that writes one value: it reads its start after the delay, writes an eased value each pass,
// restarts every loop from that start, and writes its end value itself when it finishes.
#include "platform/tween/TweenState.h"

namespace tween {

class SimpleTweenState : public TweenState {
 public:
  void Goto(double time) override;
  void Complete() override;
  void ResetRun(bool writeStart) override;

 protected:
  virtual void ReadStart() = 0;
  // `progress` is the eased share of the loop.
  virtual void WriteProgress(float progress) = 0;
  virtual void WriteEnd() = 0;
  virtual void WriteStart() = 0;

 private:
  void Finish();
};

}  // namespace tween
