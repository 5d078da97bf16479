#pragma once
// The live ranking seam for tests: its calls go to the SeamCallLog as "PlayOneTime(0,2,1,1)",
// "PlayGetPointParticle()", "ClearUpStart()" and "CleanUpEnd()".
#include <string>

#include "gameplay/links/ILiveRankLink.h"
#include "systems/persistence/PrefsNumberText.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {

class RecordingLiveRankLink : public gameplay::ILiveRankLink {
 public:
  void PlayOneTime(bool startFromZero, float duration, float delay, bool preview) override {
    SeamCallLog::Instance().Add("PlayOneTime(" + std::to_string(startFromZero ? 1 : 0) + "," +
                                systems::FormatFloat(duration) + "," + systems::FormatFloat(delay) + "," +
                                std::to_string(preview ? 1 : 0) + ")");
  }
  void PlayGetPointParticle() override { SeamCallLog::Instance().Add("PlayGetPointParticle()"); }
  void ClearUpStart() override { SeamCallLog::Instance().Add("ClearUpStart()"); }
  void CleanUpEnd() override { SeamCallLog::Instance().Add("CleanUpEnd()"); }
};

}  // namespace testsupport
