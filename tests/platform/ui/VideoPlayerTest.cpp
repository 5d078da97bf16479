// The video player without decoding: a clip is reported as an error at the next frame, once; no clip
// reports nothing.
#include <gtest/gtest.h>

#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/video/VideoPlayer.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

// Stands in for a clip: any engine object will do, as nothing reads it.
class StandInClip : public engine::Cloneable<StandInClip, engine::DataAsset> {};

class VideoPlayers : public testsupport::HeadlessEngineTest {};

TEST_F(VideoPlayers, AClipIsAnErrorAtTheNextFrameAndNoClipIsNothing) {
  engine::Node* canvas = testsupport::UiBuild::Canvas("Canvas");
  auto* player = engine::Node::CreateUI("Video", &canvas->GetTransform())->AddComponent<ui::VideoPlayer>();
  int errors = 0;
  int prepared = 0;
  player->errorReceived.Connect([&] { ++errors; });
  player->prepareCompleted.Connect([&] { ++prepared; });
  player->SetClip(nullptr);
  StepFrames(2);
  EXPECT_EQ(errors, 0);
  player->SetClip(engine::DataAsset::Create<StandInClip>());
  EXPECT_EQ(errors, 0);
  Step();
  EXPECT_EQ(errors, 1);
  StepFrames(3);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(prepared, 0);
  // Clearing the clip before the frame takes the report back.
  player->SetClip(engine::DataAsset::Create<StandInClip>());
  player->SetClip(nullptr);
  Step();
  EXPECT_EQ(errors, 1);
}

}  // namespace
