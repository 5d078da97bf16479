/*
 * Passes the session operations on to the engine's NetWorld and gives the base steps of the slots
 * that the world calls back. A manager joins the world in OnCreate and leaves it in OnDestroyed.
 */
#include "platform/net/session/NetManager.h"

#include "platform/engine/core/Log.h"
#include "platform/net/session/NetClient.h"
#include "platform/net/session/NetServer.h"
#include "platform/net/session/NetWorld.h"

namespace net {

// attached_ is left out, so a copy starts detached and has to join the world through its own
// OnCreate.
NetManager::NetManager(const NetManager& other)
    : engine::Behaviour(other),
      playerTemplate(other.playerTemplate),
      maxConnections(other.maxConnections),
      networkAddress(other.networkAddress),
      transport(other.transport) {}

NetWorld& NetManager::World() const { return NetWorld::Of(*OwnerEngine()); }

void NetManager::StartHost() { World().StartHost(); }
void NetManager::StartClient() { World().StartClient(networkAddress); }
void NetManager::StopHost() { World().StopHost(); }
void NetManager::StopClient() { World().StopClient(); }
void NetManager::StopServer() { World().StopServer(); }

void NetManager::OnServerConnect(NetConnection& /*connection*/) {}

void NetManager::OnServerDisconnect(NetConnection& connection) {
  NetServer& server = World().Server();
  // Objects are destroyed while the connection is still registered; ForgetConnection then retires
  // it with an empty owned list.
  server.DestroyOwnedObjects(connection);
  server.ForgetConnection(connection.connectionId);
}

void NetManager::OnClientConnect(NetConnection& /*connection*/) { World().Client().Ready(); }

void NetManager::OnClientDisconnect(NetConnection& /*connection*/) {
  // The check keeps a client whose flags are already cleared from being stopped again.
  if (World().Client().Active()) StopClient();
}

void NetManager::OnStartServer() {}

void NetManager::OnStartClient() {
  if (playerTemplate) World().Client().RegisterPlayerTemplate(*playerTemplate);
}

void NetManager::OnStopServer() {}
void NetManager::OnStopClient() {}

void NetManager::OnCreate() {
  if (NetWorld* world = NetWorld::Find(*OwnerEngine())) {
    world->AttachManager(*this);
  } else {
    engine::Log::Error("NetManager needs the network module", this);
  }
}

void NetManager::OnStart() {}

void NetManager::OnDestroyed() {
  // A manager that never joined has nothing to detach.
  if (!attached_) return;
  if (NetWorld* world = NetWorld::Find(*OwnerEngine())) world->DetachManager(*this);
}

}  // namespace net
