#pragma once
// In a window, the stand-in for the result page's close button until the screens come: the rules
// object's continue inputs (a click, Enter, Space, the gamepad's south button or Start) pass its wait for
// a press by themselves; once the rank's coins are added, the next one closes the result. Nothing during
// play.
namespace gameplay {
class MainGamePlayData;
}

namespace app {

class ResultContinue {
 public:
  // Call after every Step of a windowed run.
  static void AfterStep(gameplay::MainGamePlayData& rules);
};

}  // namespace app
