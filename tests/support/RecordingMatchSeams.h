#pragma once
// The match's screen seams for tests, each call in the SeamCallLog: the song timeline
// ("ShowCleanUpHint(0)", "ShowText(3,0.2)", "HideBubble()", "HideCleanUpHint()"), the result panel
// ("SetStarStep(...)", "PlayStarEffect(2,share)", "PlayRankEffect(rank)"; the star effect waits its
// duration), the transition cover ("PlayTrainsitionOnce(0,0.5,0.5,0.5)") and the song preview
// ("StopPreviewRoutine()").
#include <string>

#include "gameplay/links/IMusicTimeline.h"
#include "gameplay/links/IResultInfo.h"
#include "gameplay/links/ISongPreview.h"
#include "gameplay/links/ITransitionCover.h"

namespace testsupport {

class RecordingMusicTimeline : public gameplay::IMusicTimeline {
 public:
  void ShowCleanUpHint(int index) override;
  void ShowText(std::string text, float seconds) override;
  void HideBubble() override;
  void HideCleanUpHint() override;
};

class RecordingResultInfo : public gameplay::IResultInfo {
 public:
  void SetStarStep(engine::Vec3 starStep) override;
  engine::Routine PlayStarEffect(float duration, float share, engine::Vec3 starStep) override;
  engine::Routine PlayRankEffect(int rank) override;
};

class RecordingTransitionCover : public gameplay::ITransitionCover {
 public:
  void PlayTrainsitionOnce(gameplay::TransitionKind kind, float coverIn, float coverOut, float interval) override;
};

class RecordingSongPreview : public gameplay::ISongPreview {
 public:
  void StopPreviewRoutine() override;
};

}  // namespace testsupport
