// The player's match steps on the host: lobby spots, stand-by, the drop, the clean-up float and drop,
// the escaped name label.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/ApplicationController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerMatchSteps.h"
#include "gameplay/player/look/PlayerCamera.h"
#include "gameplay/player/look/PlayerShadow.h"
#include "platform/engine/scene/Node.h"
#include "platform/render/scene/Camera.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/text/RichText.h"
#include "systems/player/CharacterSkinData.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::PlayerController;
using gameplay::PlayerMatchSteps;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

TEST(PlayerMatchSteps, LobbySpotsBySeat) {
  for (int seat = 0; seat < 6; ++seat) {
    const float at = 10000.0f + 50.0f * static_cast<float>(seat);
    EXPECT_EQ(PlayerMatchSteps::LobbySpot(seat), engine::Vec3(at, 50, at)) << seat;
  }
  EXPECT_EQ(PlayerMatchSteps::LobbySpot(3), engine::Vec3(10150, 50, 10150));
}

class PlayerStepsHost : public ::testing::Test {
 protected:
  PlayerStepsHost() : world_(SessionTransport::Memory, 1) {
    EXPECT_TRUE(world_.HostRoom());
    world_.Step(2);
    player_ = world_.Host().Registry().GetPlayer(0);
  }
  void StepSeconds(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 0.02) world_.Host().Step(0.02);
  }
  SessionWorld world_;
  PlayerController* player_ = nullptr;
};

TEST_F(PlayerStepsHost, FromTheLobbyThroughStandByDropAndCleanUp) {
  PlayerController& p = *player_;
  EXPECT_EQ(p.GetTransform().Position(), PlayerMatchSteps::LobbySpot(0));
  EXPECT_TRUE(p.isKinematic.Get());
  EXPECT_FALSE(p.loadingComplete.Get());
  EXPECT_FALSE(p.ready.Get());

  world_.Host().Do([&] { p.PlayerStandBy(); });
  StepSeconds(0.04);
  EXPECT_EQ(p.initPosition.y, 50.0f);
  EXPECT_EQ(p.GetTransform().Position(), p.initPosition);
  EXPECT_TRUE(p.bubbleStatus.Get());
  EXPECT_FALSE(p.IsFloating.Get());
  EXPECT_TRUE(p.isKinematic.Get());

  world_.Host().Do([&] { p.FallThePlayer(0.5f); });
  StepSeconds(1.0);
  EXPECT_FALSE(p.loadingComplete.Get());
  StepSeconds(0.6);
  EXPECT_NEAR(p.GetTransform().Position().y, 40.0f, 1e-4f);
  EXPECT_TRUE(p.loadingComplete.Get());

  world_.Host().Do([&] {
    p.CmdSetKinematic(false);
    p.GetTransform().SetPosition({7, 1, -4});
  });
  StepSeconds(0.04);
  world_.Host().Do([&] { p.CleanUpStart(); });
  StepSeconds(1.1);
  EXPECT_TRUE(p.IsFloating.Get());
  EXPECT_TRUE(p.bubbleStatus.Get());
  EXPECT_TRUE(p.isKinematic.Get());
  EXPECT_NEAR(p.GetTransform().Position().x, p.initPosition.x, 1e-3f);
  EXPECT_NEAR(p.GetTransform().Position().z, p.initPosition.z, 1e-3f);
  EXPECT_NEAR(p.GetTransform().Position().y, p.initPosition.y - 10.0f, 1e-3f);

  world_.Host().Do([&] { p.CleanUpEnd(); });
  StepSeconds(0.04);
  EXPECT_FALSE(p.IsFloating.Get());
  EXPECT_FALSE(p.bubbleStatus.Get());
  EXPECT_FALSE(p.isKinematic.Get());
}

TEST_F(PlayerStepsHost, TheNameLabelShowsMarkupLiterally) {
  PlayerController& p = *player_;
  world_.Host().Do([&] {
    p.DisplayName = std::string("<size=200>x");
    p.SetupPlayer();
  });
  EXPECT_EQ(p.nameLabel, systems::CharacterSkinData::GetTextColorMaterial(p.skin_color.Get()) +
                             ui::RichText::Escape("<size=200>x"));
  EXPECT_EQ(p.nameLabel.find("<size=200>"), std::string::npos);
}

TEST_F(PlayerStepsHost, TheCameraDistanceFollowsTheStateInItsOrder) {
  PlayerController& p = *player_;
  ASSERT_NE(p.gamePlayData, nullptr);
  const gameplay::MainGamePlayData& d = *p.gamePlayData;
  struct Row {
    const char* name;
    std::function<void()> set;
    float distance;
  };
  const std::vector<Row> rows = {
      {"default", [] {}, d.defalutCameraDistance},
      {"entering", [&] { p.IsEnterGame = true; }, d.prepareCameraDistance},
      {"jumping over entering", [&] { p.IsJumpping = true; }, d.jumpCameraDistance},
      {"flying over jumping", [&] { p.IsFlying = true; }, d.cleanCameraDistance},
      {"reverting over flying", [&] { p.IsReverting = true; }, d.revertCameraDistance},
      {"floating over all", [&] { world_.Host().Do([&] { p.IsFloating = true; }); }, d.cleanCameraDistance},
      {"no colour whatever the state", [&] { world_.Host().Do([&] { p.skin_color = systems::ColorType::NoColor; }); },
       d.watchShowCameraDistance},
  };
  for (const Row& row : rows) {
    row.set();
    EXPECT_EQ(p.CameraDistace(), row.distance) << row.name;
  }
}

}  // namespace

namespace {

TEST(PlayerLook, ShadowAlphaFollowsTheHeight) {
  const float max = 54.0f / 255.0f;
  EXPECT_NEAR(gameplay::PlayerShadow::AlphaAt(5.0f, {0, 10}, max), 27.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(gameplay::PlayerShadow::AlphaAt(20.0f, {0, 10}, max), max, 1e-6f);
  EXPECT_EQ(gameplay::PlayerShadow::AlphaAt(-3.0f, {0, 10}, max), 0.0f);
  EXPECT_EQ(gameplay::PlayerShadow::AlphaAt(1.0f, {2, 2}, max), 0.0f);
}

TEST_F(PlayerStepsHost, ThePortraitCameraFollowsItsPlayerAndZoomsOutForAGiant) {
  auto* node = world_.Host().Do([] { return engine::Node::Create("camera/PlayerPortrait"); });
  auto* camera = world_.Host().Do([&] { return node->AddComponent<render::Camera>(); });
  auto* portrait = world_.Host().Do([&] { return node->AddComponent<gameplay::PlayerCamera>(); });
  portrait->camera = engine::Ref<render::Camera>(camera);
  portrait->SetTarget(player_);
  world_.Host().Step(0.02);
  EXPECT_EQ(node->GetTransform().Position(), player_->GetTransform().Position() + engine::Vec3(0, 2, 0));
  EXPECT_EQ(camera->OrthographicSize(), gameplay::PlayerCamera::kSize);
  world_.Host().Do([&] { player_->RpcGiant(); });
  world_.Step(3);
  EXPECT_TRUE(player_->IsGiant());
  EXPECT_EQ(camera->OrthographicSize(), gameplay::PlayerCamera::kGiantSize);
}

}  // namespace

namespace {

TEST_F(PlayerStepsHost, AColourlessPlayerMovesToTheSpectatorLayerWithoutItsContactSphere) {
  PlayerController& p = *player_;
  engine::Transform* sphere = p.GetTransform().Find("PlayerTrigger");
  ASSERT_NE(sphere, nullptr);
  struct Row {
    systems::ColorType colour;
    int layer;
    bool sphere;
  };
  for (const Row& row : {Row{systems::ColorType::NoColor, 16, false}, Row{systems::ColorType::Pink, 9, true}}) {
    world_.Host().Do([&] {
      p.skin_color = row.colour;
      p.RefreshSkin();
    });
    EXPECT_EQ(p.GetNode().Layer(), row.layer);
    EXPECT_EQ(sphere->GetNode().ActiveSelf(), row.sphere);
  }
}

}  // namespace
