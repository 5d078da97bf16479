#pragma once
// What the match asks of the song timeline: the clean-up hint and the spoken count-down's bubble.
#include <string>

namespace gameplay {

class IMusicTimeline {
 public:
  virtual ~IMusicTimeline() = default;
  virtual void ShowCleanUpHint(int index) = 0;
  virtual void ShowText(std::string text, float seconds) = 0;
  virtual void HideBubble() = 0;
  virtual void HideCleanUpHint() = 0;
};

}  // namespace gameplay
