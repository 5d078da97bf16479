// Energy and skills on the host: the gain and draw, the use, the computer players' tries, and the
// knock-out's return of a computer player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/ApplicationController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/player/net/PlayerPoseGuard.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/engine/scene/Node.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/text/Label.h"
#include "systems/skill/SkillSystem.h"
#include "tests/support/RecordingFoodBarLink.h"
#include "tests/support/RecordingPageLink.h"
#include "tests/support/SessionWorld.h"

namespace {

using gameplay::PlayerController;
using systems::SkillType;
using testsupport::SessionTransport;
using testsupport::SessionWorld;

class PlayerEnergyHost : public ::testing::Test {
 protected:
  PlayerEnergyHost() : world_(SessionTransport::Memory, 1, [](int, testsupport::SessionPeerOptions& o) { o.scriptedRules = true; }) {
    EXPECT_TRUE(world_.HostRoom());
    world_.Host().Do([&] { world_.Host().App().StartGame(); });
    EXPECT_TRUE(world_.StepUntil([&] {
      return world_.Host().App().CurrentApplicationState() == framework::ApplicationController::ApplicationState::Gaming;
    }));
    local_ = world_.Host().Registry().GetPlayer(0);
  }
  void StepSeconds(double seconds) {
    for (double t = 0.0; t < seconds; t += 0.02) world_.Host().Step(0.02);
  }

  // Every level of a skill set to one strength.
  systems::SkillLevel SetLevel(SkillType type, float intensity, float time) {
    for (systems::SkillData& data : world_.Host().Skills().skillDatas) {
      if (data.id != type) continue;
      for (systems::SkillLevel& level : data.skillLevels) {
        level.skillIntensity = intensity;
        level.time = time;
      }
    }
    return world_.Host().Do([&] { return world_.Host().Skills().GetSkillLevel(type, 0); });
  }

  SessionWorld world_;
  PlayerController* local_ = nullptr;
};

TEST_F(PlayerEnergyHost, AFullBarDrawsASkillThatArrivesAfterTheRoulette) {
  world_.Host().Do([&] {
    local_->currentEnergy = 4.5f;
    local_->CmdAddEnergy(1.0f);
  });
  world_.Host().Step(0.02);
  EXPECT_EQ(local_->currentEnergy.Get(), 0.0f);
  EXPECT_TRUE(local_->skillRoutine.Running());
  EXPECT_EQ(local_->CurrentSkill.Get(), SkillType::NoSkill);
  StepSeconds(1.7);
  EXPECT_EQ(local_->CurrentSkill.Get(), SkillType::NoSkill);
  StepSeconds(0.1);
  const SkillType held = local_->CurrentSkill.Get();
  EXPECT_NE(held, SkillType::NoSkill);
  ASSERT_EQ(world_.Host().FoodBar().draws.size(), 1u);
  EXPECT_EQ(world_.Host().FoodBar().draws[0], held);
  for (const char* line : {"Draw SKill on server", "Draw SKill on client 1 ", "Draw SKill on client 2 ", "Draw SKill on client 3 "}) {
    EXPECT_EQ(world_.CountLines(line), 1u) << line;
  }
  // Held: energy gained is lost.
  world_.Host().Do([&] { local_->CmdAddEnergy(1.0f); });
  world_.Host().Step(0.02);
  EXPECT_EQ(local_->currentEnergy.Get(), 0.0f);
}

TEST_F(PlayerEnergyHost, UsingWithoutEnergyOrSkillSendsNothing) {
  world_.Host().Do([&] {
    local_->currentEnergy = 3.0f;
    local_->CmdUseEnergy();
  });
  StepSeconds(0.1);
  EXPECT_EQ(world_.Host().FoodBar().resets, 0);
  world_.Host().Do([&] {
    local_->CurrentSkill = SkillType::Acc;
    local_->CmdUseEnergy();
  });
  StepSeconds(0.1);
  EXPECT_EQ(world_.Host().FoodBar().resets, 1);
  EXPECT_EQ(local_->CurrentSkill.Get(), SkillType::NoSkill);
}

TEST_F(PlayerEnergyHost, AComputerPlayerTriesEveryEleventhStepAndUsesAfterAboutThreeTries) {
  PlayerController* computer = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(1); });
  ASSERT_NE(computer, nullptr);
  long tries = 0;
  const int holds = 1000;
  world_.Host().Do([&] {
    for (int h = 0; h < holds; ++h) {
      computer->CurrentSkill = SkillType::Acc;
      computer->comSkillIntervalCounter = 0.2f;
      int steps = 0;
      while (computer->CurrentSkill.Get() != SkillType::NoSkill) {
        computer->TickComputerSkill(0.02f);
        ++steps;
      }
      EXPECT_EQ(steps % 11, 0);
      tries += steps / 11;
    }
  });
  EXPECT_NEAR(static_cast<double>(tries) / holds, 1.0 / 0.3, 0.25);
}

TEST_F(PlayerEnergyHost, AGiantComesBackAfterItsTimeAndIgnoresASecondCallOrAFlight) {
  PlayerController* computer = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(1); });
  StepSeconds(0.1);
  const systems::SkillLevel level = SetLevel(SkillType::Giant, 2.0f, 2.0f);
  ASSERT_GT(level.time, 1.0f);
  ASSERT_GT(level.skillIntensity, 1.0f);
  physics::RigidBody* body = computer->Body();
  const float mass = body->Mass();
  world_.Host().Do([&] { computer->RpcGiant(); });
  StepSeconds(0.4);
  EXPECT_TRUE(computer->IsGiant());
  EXPECT_FLOAT_EQ(computer->speedRatio, 1.5f);
  EXPECT_FLOAT_EQ(body->Mass(), computer->giantMass);
  EXPECT_NEAR(computer->GetTransform().LocalScale().x, level.skillIntensity, 1e-3f);
  // A second call half-way neither restarts nor stacks it.
  StepSeconds(level.time * 0.5 - 0.4);
  world_.Host().Do([&] { computer->RpcGiant(); });
  StepSeconds(level.time * 0.5 + 0.4);
  EXPECT_FALSE(computer->IsGiant());
  EXPECT_FLOAT_EQ(computer->speedRatio, 1.0f);
  EXPECT_FLOAT_EQ(body->Mass(), mass);
  EXPECT_NEAR(computer->GetTransform().LocalScale().x, 1.0f, 1e-3f);
  // A player flying out stays its size.
  computer->IsFlying = true;
  world_.Host().Do([&] { computer->RpcGiant(); });
  StepSeconds(0.1);
  EXPECT_FALSE(computer->IsGiant());
}

TEST_F(PlayerEnergyHost, OverlappingSpeedUpsEndAtTheFirstEnd) {
  PlayerController* computer = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(1); });
  StepSeconds(0.1);
  const systems::SkillLevel level = SetLevel(SkillType::Acc, 1.6f, 1.0f);
  ASSERT_GT(level.skillIntensity, 1.0f);
  ASSERT_GT(level.time, 0.5f);
  world_.Host().Do([&] { computer->RpcAcc(); });
  StepSeconds(level.time * 0.5);
  EXPECT_FLOAT_EQ(computer->skillSpeed, level.skillIntensity);
  world_.Host().Do([&] { computer->RpcAcc(); });
  StepSeconds(level.time * 0.5 + 0.1);
  EXPECT_FLOAT_EQ(computer->skillSpeed, 1.0f) << "the first end resets it while the second runs";
  StepSeconds(level.time * 0.5);
  EXPECT_FLOAT_EQ(computer->skillSpeed, 1.0f);
}

TEST_F(PlayerEnergyHost, AKnockedOutComputerPlayerReturnsAboveItsStartSpot) {
  PlayerController* computer = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(1); });
  ASSERT_NE(computer, nullptr);
  computer->initPosition = {5, 50, 5};
  world_.Host().Do([&] {
    computer->CmdSetKinematic(false);
    computer->RpcFly();
    computer->RpcFly();
  });
  world_.Host().Step(0.02);
  EXPECT_TRUE(computer->flyRoutine.Running());
  // Out of view at once (no camera here): parked, then back 0.5 s later and released 1.5 s after that.
  StepSeconds(0.2);
  const engine::Vec3 parked = computer->GetTransform().Position();
  EXPECT_GE(parked.x, 900.0f);
  EXPECT_LT(parked.x, 1000.0f);
  EXPECT_EQ(parked.x, std::floor(parked.x));
  StepSeconds(0.5);
  EXPECT_EQ(computer->GetTransform().Position(), engine::Vec3(5, 70, 5));
  EXPECT_TRUE(computer->IsReverting);
  StepSeconds(1.6);
  EXPECT_FALSE(computer->IsReverting);
  EXPECT_FALSE(computer->isKinematic.Get());
  EXPECT_FALSE(computer->flyRoutine.Running());
}

TEST_F(PlayerEnergyHost, APlayerKeptInViewParksFourSecondsAfterTheLaunch) {
  PlayerController* computer = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(1); });
  StepSeconds(0.1);
  world_.Host().Do([&] {
    engine::Node* eye = engine::Node::Create("Main Camera");
    eye->GetTransform().SetPosition(computer->GetTransform().Position() + engine::Vec3(0, 0, -30));
    auto* camera = eye->AddComponent<render::Camera>();
    camera->SetMain(true);
    engine::Node* body = engine::Node::Create("Body", &computer->GetTransform());
    auto* mesh = body->AddComponent<render::MeshRenderer>();
    mesh->SetMesh(render::PrimitiveMesh::Make(render::PrimitiveType::Cube));
    computer->bodyRenderer = engine::Ref<render::Renderer>(mesh);
    computer->flyYStrengh = 0.0f;
    computer->RpcFly();
  });
  StepSeconds(3.8);
  EXPECT_TRUE(computer->IsPlayerVisable());
  EXPECT_FALSE(gameplay::PlayerPoseGuard::InParkBox(computer->GetTransform().Position()));
  StepSeconds(0.4);
  EXPECT_TRUE(gameplay::PlayerPoseGuard::InParkBox(computer->GetTransform().Position()));
}

}  // namespace

namespace {

TEST_F(PlayerEnergyHost, TheLocalPlayersKnockOutShowsTheCoverThenCountsTwoOne) {
  local_->initPosition = {0, 50, 0};
  world_.Host().Pages().calls.clear();
  ui::Label* count = world_.Host().Do([] { return engine::Node::Create("Count")->AddComponent<ui::Label>(); });
  world_.Host().Pages().texts[{"DiedCountDown", "CountDownText"}] = count;
  world_.Host().Do([&] {
    local_->CmdSetKinematic(false);
    local_->RpcFly();
  });
  StepSeconds(0.7);
  EXPECT_EQ(world_.Host().Pages().calls,
            (std::vector<std::string>{"ShowOverlay(SoildBG)", "LeaveOverlay(SoildBG)", "ShowOverlay(DiedCountDown)"}));
  EXPECT_EQ(local_->GetTransform().Position(), engine::Vec3(0, 40, 0));
  EXPECT_EQ(count->Text(), "2");
  EXPECT_GT(count->FontSize(), 320.0f);
  EXPECT_LE(count->FontSize(), 480.0f);
  StepSeconds(2.1);
  EXPECT_EQ(local_->countDownShown, (std::vector<int>{2, 1}));
  EXPECT_EQ(count->Text(), "1");
  EXPECT_NEAR(count->FontSize(), 320.0f, 1.0f) << "shrunk over 0.9 s";
  EXPECT_EQ(world_.Host().Pages().calls.back(), "LeaveOverlay(DiedCountDown)");
  EXPECT_FALSE(local_->IsReverting);
  EXPECT_FALSE(local_->isKinematic.Get());
}

TEST_F(PlayerEnergyHost, AFloatingPlayerIsNotKnockedOutAndACleanUpEndsAFlight) {
  PlayerController* computer = world_.Host().Do([&] { return world_.Host().Manager().CreateAIPlayer(1); });
  StepSeconds(0.1);
  world_.Host().Do([&] {
    computer->IsFloating = true;
    computer->RpcFly();
  });
  world_.Host().Step(0.02);
  EXPECT_FALSE(computer->flyRoutine.Running());
  world_.Host().Do([&] {
    computer->IsFloating = false;
    computer->CmdSetKinematic(false);
    computer->RpcFly();
  });
  StepSeconds(0.1);
  EXPECT_TRUE(computer->IsFlying);
  world_.Host().Do([&] { computer->CleanUpStart(); });
  EXPECT_FALSE(computer->flyRoutine.Running());
  EXPECT_FALSE(computer->IsFlying);
}

}  // namespace
