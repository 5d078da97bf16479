#include "tests/support/RecordingMatchSeams.h"

#include "platform/engine/routine/Executor.h"
#include "systems/persistence/PrefsNumberText.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {
namespace {

void Add(std::string call) { SeamCallLog::Instance().Add(std::move(call)); }
std::string F(float v) { return systems::FormatFloat(v); }

}  // namespace

void RecordingMusicTimeline::ShowCleanUpHint(int index) { Add("ShowCleanUpHint(" + std::to_string(index) + ")"); }
void RecordingMusicTimeline::ShowText(std::string text, float seconds) { Add("ShowText(" + text + "," + F(seconds) + ")"); }
void RecordingMusicTimeline::HideBubble() { Add("HideBubble()"); }
void RecordingMusicTimeline::HideCleanUpHint() { Add("HideCleanUpHint()"); }

void RecordingResultInfo::SetStarStep(engine::Vec3 s) { Add("SetStarStep(" + F(s.x) + "," + F(s.y) + "," + F(s.z) + ")"); }

engine::Routine RecordingResultInfo::PlayStarEffect(float duration, float share, engine::Vec3 /*starStep*/) {
  Add("PlayStarEffect(" + F(duration) + "," + F(share) + ")");
  engine::Routine wait = engine::Sleep(duration);
  co_await wait;
}

engine::Routine RecordingResultInfo::PlayRankEffect(int rank) {
  Add("PlayRankEffect(" + std::to_string(rank) + ")");
  co_return;
}

void RecordingTransitionCover::PlayTrainsitionOnce(gameplay::TransitionKind kind, float coverIn, float coverOut,
                                                   float interval) {
  Add("PlayTrainsitionOnce(" + std::to_string(static_cast<int>(kind)) + "," + F(coverIn) + "," + F(coverOut) + "," +
      F(interval) + ")");
}

void RecordingSongPreview::StopPreviewRoutine() { Add("StopPreviewRoutine()"); }

}  // namespace testsupport
