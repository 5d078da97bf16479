// The session's part of the shipped "Game" scene, offline.
#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "content/RegisterContent.h"
#include "content/load/ContentLoader.h"
#include "framework/ApplicationController.h"
#include "gameplay/CleanUpMessage.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "gameplay/session/NetworkPlayLink.h"
#include "platform/engine/loop/Reachability.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "relay/VantorTransport.h"
#include "systems/player/PlayerSystem.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class GameSceneSession : public testsupport::HeadlessEngineTest {};

TEST_F(GameSceneSession, TheSceneHoldsTheRegistryTheManagerOnTheRelayAndThePool) {
  content::RegisterContent(E());
  ASSERT_TRUE(content::ContentLoader::LoadFolder(content::ContentLoader::DefaultFolder()).errors.empty());
  engine::Reachability::SetNetworkReachable(E(), false);
  // The messages are known before the scene and any session.
  EXPECT_TRUE(net::NetWorld::Of(E()).Messages().NameOf(gameplay::CleanUpMessage::kId).has_value());
  ASSERT_NE(engine::SceneManager::Load(content::kGameScene), nullptr);

  framework::ApplicationController& app = *framework::ApplicationController::Instance();
  ASSERT_NE(app.GetComponentLifeCycle<gameplay::RuntimePlayerSystem>(), nullptr);
  ASSERT_NE(gameplay::NetworkObjectPool::Instance(), nullptr);
  gameplay::MurloNetworkManager* manager = gameplay::MurloNetworkManager::Current();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->maxConnections, 6);
  ASSERT_TRUE(manager->playerTemplate);
  relay::VantorTransport* relayTransport = manager->vantorTransport();
  ASSERT_NE(relayTransport, nullptr);
  EXPECT_EQ(relayTransport->maxServerPlayers, 6);
  EXPECT_EQ(relayTransport->serverName, app.GetAssetLifeCycle<systems::PlayerSystem>()->GetPlayerName() + "'s Room");
  EXPECT_FALSE(relayTransport->connectOnCreation);
  EXPECT_EQ(relayTransport->serverIP, "127.0.0.1");

  // The game systems' network seam is the session's.
  auto* link = static_cast<systems::INetworkPlayLink*>(app.GetRegisterInstance(typeid(systems::INetworkPlayLink)));
  EXPECT_NE(dynamic_cast<gameplay::NetworkPlayLink*>(link), nullptr);
  EXPECT_EQ(app.GetAssetLifeCycle<systems::PlayerSystem>()->network, link);

  // Offline, a match host still runs locally: the host's own player sits in seat 0.
  manager->StartMatchHost();
  for (int f = 0; f < 5; ++f) Step();
  EXPECT_NE(app.GetComponentLifeCycle<gameplay::RuntimePlayerSystem>()->GetPlayer(0), nullptr);
  manager->StopMatchHost();
  Step();
}

}  // namespace
