// What a player plays besides its look: the jump, fly-out and giant sounds, the giant's particles off
// its body mesh, and the died effect riding on the main camera.
#include <gtest/gtest.h>

#include "gameplay/arena/dye/ColorObjectPicker.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerKnockOut.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/look/PlayerSkin.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticleSystem.h"
#include "tests/support/PlayerLookContent.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::PlayerController;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

// Whether an effect source plays the clip now.
bool Playing(const audio::AudioClip* clip) {
  if (clip == nullptr) return false;
  for (audio::AudioSource* source : engine::FindObjects<audio::AudioSource>()) {
    if (source->Clip() == clip && source->IsPlaying()) return true;
  }
  return false;
}

class PlayerLookEffects : public ::testing::Test {
 protected:
  PlayerLookEffects()
      : world_(SessionTransport::Memory, 1, [](int, testsupport::SessionPeerOptions& o) {
          o.editContent = testsupport::UseShippedLook;
        }) {
    EXPECT_TRUE(world_.HostRoom());
    world_.Step(2);
    local_ = world_.Host().Registry().GetPlayer(0);
  }
  template <class Fn>
  bool Do(Fn&& fn) {
    return world_.Host().Do([&] {
      fn();
      return true;
    });
  }
  SessionWorld world_;
  PlayerController* local_ = nullptr;
};

TEST_F(PlayerLookEffects, TheLocalPlayerHearsItsJumpAndGiantButNotAComputerPlayers) {
  PlayerController* computer = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(1); });
  ASSERT_NE(computer, nullptr);
  world_.Step(2);
  ASSERT_NE(local_->jumpSound.Get(), nullptr);
  Do([&] { computer->Jump(); });
  EXPECT_FALSE(world_.Host().Do([&] { return Playing(local_->jumpSound.Get()); }));
  Do([&] { local_->Jump(); });
  EXPECT_TRUE(world_.Host().Do([&] { return Playing(local_->jumpSound.Get()); }));
  Do([&] { computer->RpcGiant(); });
  world_.Step(1);
  EXPECT_FALSE(world_.Host().Do([&] { return Playing(local_->giantSfx.Get()); }));
  Do([&] { local_->RpcGiant(); });
  world_.Step(1);
  EXPECT_TRUE(world_.Host().Do([&] { return Playing(local_->giantSfx.Get()); }));
}

TEST_F(PlayerLookEffects, AGiantSparklesAndBurstsOffItsBodyMeshUntilItShrinks) {
  Do([&] { local_->RpcGiant(); });
  world_.Step(2);
  ASSERT_TRUE(local_->IsGiant());
  render::ParticleSystem* burst = local_->giantScaleUpParticle.Get();
  render::ParticleSystem* sparkle = local_->giantSparkleParticle.Get();
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(sparkle, nullptr);
  ASSERT_NE(local_->playerSkin->renderer(), nullptr);
  EXPECT_EQ(burst->Shape().type, render::ShapeType::Mesh);
  EXPECT_EQ(burst->Shape().meshRenderer.Get(), local_->playerSkin->renderer());
  EXPECT_TRUE(burst->IsPlaying());
  EXPECT_GT(burst->ParticleCount(), 0);
  EXPECT_TRUE(sparkle->IsEmitting());
  world_.StepUntil([&] { return !local_->IsGiant(); }, 60 * 30);
  EXPECT_FALSE(sparkle->IsEmitting());
  EXPECT_TRUE(world_.Host().Do([&] { return Playing(local_->giantEndSfx.Get()); }));
  // Done, both effects sleep again.
  world_.Step(60);
  EXPECT_FALSE(sparkle->GetNode().ActiveSelf());
  EXPECT_FALSE(burst->GetNode().ActiveSelf());
}

TEST_F(PlayerLookEffects, AKnockedOutPlayerSoundsItsFlyOutAndTrailsItsColourUntilParked) {
  PlayerController* computer = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(1); });
  ASSERT_NE(computer, nullptr);
  world_.Step(2);
  gameplay::ColorObjectPicker* picker = computer->flyEffectColorPicker.Get();
  ASSERT_NE(picker, nullptr);
  const int colour = static_cast<int>(computer->skin_color.Get());
  ASSERT_GE(colour, 0);
  EXPECT_FALSE(picker->GetNode().ActiveSelf());  // idle effects sleep
  Do([&] { computer->RpcFly(); });
  world_.Step(1);
  EXPECT_TRUE(world_.Host().Do([&] { return Playing(computer->flyOutSound.Get()); }));
  for (int c = 0; c < gameplay::ColorObjectPicker::colorCount; ++c) {
    EXPECT_EQ(picker->particle[static_cast<std::size_t>(c)]->IsEmitting(), c == colour) << c;
  }
  // No camera sees it: it parks at once, and its trail stops half a second later.
  world_.StepUntil([&] { return computer->GetTransform().Position().x >= 900.0f; }, 600);
  world_.Step(40);
  EXPECT_FALSE(picker->particle[static_cast<std::size_t>(colour)]->IsEmitting());
  // Once its last particles are gone, the trail sleeps again.
  world_.Step(60);
  EXPECT_FALSE(picker->GetNode().ActiveSelf());
}

TEST_F(PlayerLookEffects, TheDiedEffectRidesOnTheMainCameraTurnedAwayFromTheMiddle) {
  struct Row {
    engine::Vec3 at;  // in the camera's space
    float yaw;        // expected world yaw afterwards
  };
  const Row rows[] = {{{4, 2, 10}, 10 + 45}, {{-4, 2, 10}, 360 + 10 - 45}, {{0, 2, 10}, 360 + 10 - 45}, {{4, 12, 10}, 10}};
  world_.Host().Do([&] {
    engine::Node* cameraNode = engine::Node::Create("Main");
    cameraNode->GetTransform().SetPosition({100, 0, 0});
    auto* camera = cameraNode->AddComponent<render::Camera>();
    camera->SetMain(true);
    for (const Row& row : rows) {
      engine::Node* effect = engine::Node::Create("PlayerDied");
      effect->GetTransform().SetPosition(engine::Vec3(100, 0, 0) + row.at);
      effect->GetTransform().SetEulerAngles({0, 10, 0});
      gameplay::PlayerKnockOut::FollowCamera(*effect, 45.0f);
      EXPECT_EQ(effect->GetTransform().Parent(), &cameraNode->GetTransform());
      EXPECT_NEAR(effect->GetTransform().EulerAngles().y, row.yaw, 1e-3f) << row.at.ToString();
    }
    camera->SetEnabled(false);
    engine::Node* alone = engine::Node::Create("PlayerDied");
    gameplay::PlayerKnockOut::FollowCamera(*alone, 45.0f);
    EXPECT_EQ(alone->GetTransform().Parent(), nullptr);
    return true;
  });
}

}  // namespace
