#include "content/session/SessionScene.h"

#include "content/arena/ArenaSpawnDatas.h"
#include "content/player/PlayerTemplate.h"
#include "framework/ApplicationAutoInjecter.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "gameplay/session/MurloNetworkManager.h"
#include "gameplay/session/NetworkObjectPool.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Reachability.h"
#include "platform/engine/scene/Node.h"
#include "platform/net/transport/EnetTransport.h"
#include "relay/VantorTransport.h"
#include "relay/VantorTransportSettings.h"

namespace content {

void BuildSessionNodes(engine::Scene& scene, const SessionNodesOptions& options) {
  engine::Node::Create("RuntimePlayerSystem", scene)->AddComponent<gameplay::RuntimePlayerSystem>();

  engine::Node* network = engine::Node::Create("NetworkManager", scene);
  network->AddComponent<framework::ApplicationAutoInjecter>();
  auto* manager = network->AddComponent<gameplay::MurloNetworkManager>();
  if (options.transport) {
    manager->transport = options.transport;
  } else {
    auto* relayTransport = network->AddComponent<relay::VantorTransport>();
    const auto settings = relay::VantorTransportSettings::Load(MURLO_RELAY_SETTINGS_FILE);
    if (settings) {
      settings.value->ApplyTo(*relayTransport);
    } else {
      engine::Log::Warning("The relay settings were not read (" + settings.error + "); the defaults apply");
    }
    // Offline, nothing tries the relay; otherwise connecting never holds up a frame.
    relayTransport->connectOnCreation =
        relayTransport->connectOnCreation && engine::Reachability::IsNetworkReachable();
    relayTransport->clientToServerTransport = std::make_shared<net::EnetTransport>();
    if (options.configureRelay) options.configureRelay(*relayTransport);
    manager->transport = relayTransport->Share();
  }
  manager->playerTemplate = engine::Ref<engine::Template>(&DefinePlayerTemplate());

  engine::Node* poolNode = engine::Node::Create("NetworkObjectPool", scene);
  poolNode->AddComponent<framework::ApplicationAutoInjecter>();
  auto* pool = poolNode->AddComponent<gameplay::NetworkObjectPool>();
  pool->spawnDatas = ArenaSpawnDatas();
  if (options.configurePool) options.configurePool(*pool);
  const std::string problem = gameplay::NetworkObjectPool::CheckSpawnDatas(pool->spawnDatas);
  if (!problem.empty()) throw engine::Error(problem);
}

}  // namespace content
