#include "app/ResultContinue.h"

#include "gameplay/match/MainGamePlayData.h"

namespace app {

void ResultContinue::AfterStep(gameplay::MainGamePlayData& rules) {
  // Once the rank's coins are added, the result waits for its close.
  if (rules.ResultStep() == 11 && !rules.resultEnd && gameplay::MainGamePlayData::ContinuePressed()) {
    rules.ResultComplete();
  }
}

}  // namespace app
