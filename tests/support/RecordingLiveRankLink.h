#pragma once
// The live ranking seam for tests: its calls go to the SeamCallLog as "PlayOneTime(0,2,1,1)",
// "PlayGetPointParticle()", "ClearUpStart()" and "CleanUpEnd()", and the result item's
// "BindResultItem(colour,players)", "UpdateResultItemScore(2)" and "MoveResultItemX(x,0.4)".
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

  float firstBarX = 0.0f;
  float FirstBarX() override { return firstBarX; }
  void BindResultItem(systems::ColorType colour, const std::vector<gameplay::PlayerController*>& players) override {
    SeamCallLog::Instance().Add("BindResultItem(" + std::to_string(static_cast<int>(colour)) + "," +
                                std::to_string(players.size()) + ")");
  }
  void UpdateResultItemScore(const engine::AnimationCurve* /*curve*/, float duration, float /*delay*/, bool /*preview*/,
                             bool /*startFromZero*/) override {
    SeamCallLog::Instance().Add("UpdateResultItemScore(" + systems::FormatFloat(duration) + ")");
  }
  void MoveResultItemX(float x, float seconds) override {
    SeamCallLog::Instance().Add("MoveResultItemX(" + systems::FormatFloat(x) + "," + systems::FormatFloat(seconds) + ")");
  }
};

}  // namespace testsupport
