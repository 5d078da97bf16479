#pragma once
// Base of the game's network manager: the settings of a session, the operations that start and stop it,
// and the slots the layer calls as the session changes. One per world, on a scene object.
//
// StartHost: transport.ServerStart(), OnStartServer, OnStartClient (the local client is connecting);
// at the next early update OnServerConnect(connection 0), then OnClientConnect(connection 0).
// StartClient: OnStartClient, then transport.ClientConnect(networkAddress); OnClientConnect when the
// transport connects. Any end of a client: its flags are cleared, OnClientDisconnect (the reason is
// readable), the clean-up of its objects, OnStopClient. StopServer: no per-connection slots, the
// clean-up, then OnStopServer.
#include <memory>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Template.h"

namespace net {

class NetConnection;
class NetWorld;
class Transport;

class NetManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Template> playerTemplate;
  // Counts every connection, the host's own included.
  int maxConnections = 16;
  std::string networkAddress = "localhost";
  std::shared_ptr<Transport> transport;

  void StartHost();
  void StartClient();
  void StopHost();
  void StopClient();
  void StopServer();

  NetWorld& World() const;

 protected:
  NetManager() = default;
  NetManager(const NetManager& other);

  // The slots, in this order. Base steps: OnServerDisconnect destroys the connection's objects
  // everywhere and forgets it; OnClientDisconnect stops the client if it still runs; OnStartClient
  // registers playerTemplate; OnClientConnect marks the client ready. The others do nothing.
  virtual void OnServerConnect(NetConnection& connection);
  virtual void OnServerDisconnect(NetConnection& connection);
  virtual void OnClientConnect(NetConnection& connection);
  virtual void OnClientDisconnect(NetConnection& connection);
  virtual void OnStartServer();
  virtual void OnStartClient();
  virtual void OnStopServer();
  virtual void OnStopClient();
  // Creation step: joins the world. Start step: nothing.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  friend class NetWorld;
  bool attached_ = false;
};

}  // namespace net
