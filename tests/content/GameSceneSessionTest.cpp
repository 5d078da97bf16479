// The session's part of the shipped "Game" scene, offline.
#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "content/RegisterContent.h"
#include "content/load/ContentLoader.h"
#include "framework/ApplicationController.h"
#include "gameplay/CleanUpMessage.h"
#include "gameplay/links/PageLink.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "gameplay/session/NetworkPlayLink.h"
#include "pages/controller/ViewController.h"
#include "platform/engine/loop/Reachability.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"
#include "relay/VantorTransport.h"
#include "systems/player/PlayerSystem.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/singleton/RoutineManager.h"

namespace {

class GameSceneSession : public testsupport::HeadlessEngineTest {};

TEST_F(GameSceneSession, TheSceneHoldsTheRegistryTheManagerOnTheRelayAndThePool) {
  content::RegisterContent(E());
  ASSERT_TRUE(content::ContentLoader::LoadFolder(content::ContentLoader::DefaultFolder()).errors.empty());
  engine::Reachability::SetNetworkReachable(E(), false);
  // The messages are known before the scene and any session.
  EXPECT_TRUE(net::NetWorld::Of(E()).Messages().NameOf(gameplay::CleanUpMessage::kId).has_value());
  ASSERT_NE(engine::SceneManager::Load(content::kGameScene), nullptr);
  StepFrames(3);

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

  // Hosting shows the "Loading" overlay through the page framework and takes it down again; a page the
  // asset lacks completes at once with one warning.
  bool shown = false;
  bool hosted = false;
  manager->StartRoom([&] { hosted = true; });
  for (int f = 0; f < 120 && manager->HostRoutineRunning(); ++f) {
    shown = shown || pages::ViewController::Instance()->IsOverPageLive("Loading", true);
    Step();
  }
  EXPECT_TRUE(hosted);
  EXPECT_TRUE(shown);
  for (int f = 0; f < 60 && pages::ViewController::Instance()->IsOverPageLive("Loading", true); ++f) Step();
  EXPECT_FALSE(pages::ViewController::Instance()->IsOverPageLive("Loading", true));
  gameplay::PageLink pageLink;
  for (int i = 0; i < 2; ++i) {
    const engine::RoutineHandle missing = utility::RoutineManager::Instance()->StartRoutine(pageLink.ShowOverlay("NoSuchPage"));
    EXPECT_FALSE(missing.Running());
  }
  std::size_t warnings = 0;
  for (const auto& e : Capture().Entries()) warnings += e.text.find("NoSuchPage") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1u);
  manager->ExitRoom();
  for (int f = 0; f < 120 && manager->ExitRoutineRunning(); ++f) Step();

  // Offline, a match host still runs locally: the host's own player sits in seat 0.
  manager->StartMatchHost();
  for (int f = 0; f < 5; ++f) Step();
  EXPECT_NE(app.GetComponentLifeCycle<gameplay::RuntimePlayerSystem>()->GetPlayer(0), nullptr);
  manager->StopMatchHost();
  Step();
}

}  // namespace
