// The rules shell's match-wide operations: counters, the nearest ball, the camera focus and shake.
#include <gtest/gtest.h>

#include "content/player/PlayerTemplate.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/loop/Destroy.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/native/NativeBridge.h"
#include "platform/rig/CameraNoise.h"
#include "platform/rig/VirtualCamera.h"
#include "tests/support/RecordingNativeBridge.h"
#include "tests/support/SessionWorld.h"
#include "utility/pool/ObjectPoolManager.h"
#include "utility/pool/PoolableObject.h"

namespace {

using gameplay::MainGamePlayData;
using testsupport::SessionWorld;

class RulesShell : public ::testing::Test {
 protected:
  RulesShell() : world_(testsupport::SessionTransport::Memory, 1), scope_(world_.Host().Engine()) {}
  MainGamePlayData& Rules() { return *world_.Host().Rules(); }
  SessionWorld world_;
  engine::EngineScope scope_;
};

TEST_F(RulesShell, CountersReadAsWholeNumbersTowardZero) {
  EXPECT_EQ(Rules().TempFolder->GetNode().Name(), "Temp");
  Rules().AddCoin(2.9f);
  Rules().AddKey(-1.5f);
  EXPECT_EQ(Rules().GetCoin(), 2);
  EXPECT_EQ(Rules().GetKey(), -1);
  Rules().AddCoin(0.2f);
  EXPECT_EQ(Rules().GetCoin(), 3);
}

TEST_F(RulesShell, TheNearestBallIsOneStillOut) {
  EXPECT_EQ(Rules().GetNearestBall({}), nullptr);
  engine::Template* t = engine::Template::Define("Ball", [](engine::Node& root) { root.AddComponent<utility::PoolableObject>(); });
  auto* poolable = t->Root().GetComponent<utility::PoolableObject>();
  auto* near = utility::ObjectPoolManager::GetObject(poolable, {1, 0, 0}, engine::Quat::Identity());
  auto* far = utility::ObjectPoolManager::GetObject(poolable, {5, 0, 0}, engine::Quat::Identity());
  auto* gone = utility::ObjectPoolManager::GetObject(poolable, {0.5f, 0, 0}, engine::Quat::Identity());
  for (auto* b : {near, far, gone}) Rules().balls.emplace_back(b);
  gone->RecoverSelf();
  EXPECT_EQ(Rules().GetNearestBall({}), near);
  near->RecoverSelf();
  EXPECT_EQ(Rules().GetNearestBall({}), far);
  engine::Destroy(&far->GetNode());
  world_.Step();
  EXPECT_EQ(Rules().GetNearestBall({}), nullptr);
}

TEST_F(RulesShell, TheRigCameraFollowsTheFocusAndShakes) {
  auto bridge = std::make_shared<testsupport::RecordingNativeBridge>();
  native::NativeBridge::Install(bridge);
  engine::Node* cameraNode = engine::Node::Create("RigCamera");
  auto* camera = cameraNode->AddComponent<rig::VirtualCamera>();
  auto* noise = cameraNode->AddComponent<rig::CameraNoise>();
  EXPECT_EQ(MainGamePlayData::RigCamera(), camera);
  EXPECT_EQ(MainGamePlayData::RigChaneelPerlin(), noise);

  auto& registry = world_.Host().Registry();
  engine::Node* node = engine::Instantiate(content::DefinePlayerTemplate().Root());
  auto* player = node->GetComponent<gameplay::PlayerController>();
  player->playerIndex = 2;
  registry.RegisterPlayer(2, player);
  registry.SetPlayerFocus(2, true);
  EXPECT_EQ(camera->Follow(), &node->GetTransform());
  EXPECT_EQ(camera->LookAt(), &node->GetTransform());
  registry.SetPlayerFocus(4, false);
  EXPECT_EQ(camera->Follow(), &node->GetTransform());
  registry.SetPlayerFocus(4, true);
  EXPECT_EQ(camera->Follow(), nullptr);
  EXPECT_EQ(camera->LookAt(), nullptr);

  // Up to the force over `time`, held for `duration`, back to 0 over `time`; a short pop for a force
  // below 2, a peek otherwise.
  MainGamePlayData::ShakeCamera(1.0f, 0.5f, 0.25f);
  for (int f = 0; f < 24; ++f) world_.Step();  // 0.4 s
  EXPECT_FLOAT_EQ(noise->AmplitudeGain(), 1.0f);
  for (int f = 0; f < 42; ++f) world_.Step();  // 1.1 s
  EXPECT_FLOAT_EQ(noise->AmplitudeGain(), 0.0f);
  MainGamePlayData::ShakeCamera(0.0f, 0.1f, 0.1f);
  MainGamePlayData::ShakeCamera(2.0f, 0.1f, 0.1f);
  ASSERT_EQ(bridge->calls.size(), 3u);
  EXPECT_EQ(bridge->calls[0].args, std::vector<native::NativeArg>{40});
  EXPECT_EQ(bridge->calls[1].args, std::vector<native::NativeArg>{20});
  EXPECT_EQ(bridge->calls[2].args, std::vector<native::NativeArg>{20});
  native::NativeBridge::Install(nullptr);
}

}  // namespace
