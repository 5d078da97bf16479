#pragma once
// One peer's network: server, client, message table, drop log and the transport in use. Each engine
// with the network module holds its own, so many peers can run in one process. Everything runs on the
// main thread, inside the two updates the module calls (or inside the calls that start and stop).
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/codec/NetWriter.h"
#include "platform/net/message/NetDropLog.h"
#include "platform/net/message/NetMessageTable.h"
#include "platform/net/message/NetPositionSync.h"
#include "platform/net/session/DisconnectReason.h"
#include "platform/net/sync/PoseBounds.h"
#include "platform/net/transport/ClientEndCause.h"

namespace engine {
class Engine;
}

namespace net {

class NetClient;
class NetConnection;
class NetIdentity;
class NetManager;
class NetServer;
class Transport;

class NetWorld {
 public:
  explicit NetWorld(engine::Engine& engine);
  ~NetWorld();
  NetWorld(const NetWorld&) = delete;
  NetWorld& operator=(const NetWorld&) = delete;

  // The world of an engine's network module: none when the module is missing.
  static NetWorld* Find(engine::Engine& engine);
  // The same, throwing engine::Error when the module is missing.
  static NetWorld& Of(engine::Engine& engine);
  static NetWorld& Current();

  engine::Engine& OwnerEngine() const { return engine_; }
  NetServer& Server() const { return *server_; }
  NetClient& Client() const { return *client_; }
  NetMessageTable& Messages() { return messages_; }
  NetDropLog& Drops() { return drops_; }
  // Unscaled seconds of the engine.
  double Now() const;

  NetManager* Manager() const { return manager_; }
  // The transport being pumped (the manager's).
  Transport* ActiveTransport() const { return transport_.get(); }
  template <class T>
  T* ActiveTransport() const {
    return dynamic_cast<T*>(ActiveTransport());
  }
  // Called by a transport whose life the engine ends (a component) while it can still be used: the
  // session over it stops and neither the world nor the manager keeps its handle.
  void ForgetTransport(const Transport& gone);

  // The box in which this peer's pose samples take the short form. The game sets it to the arena.
  void SetPoseBounds(const PoseBounds& bounds) { poseBounds_ = bounds; }
  const PoseBounds& GetPoseBounds() const { return poseBounds_; }

  // Session operations (NetManager calls these).
  void StartHost();
  void StartClient(const std::string& address);
  void StopClient();
  void StopServer();
  void StopHost();

  // Frame
  void EarlyUpdate();
  void LateUpdate();
  void Quit();
  void Shutdown();

  // Layer internals
  void AttachManager(NetManager& manager);
  void DetachManager(NetManager& manager);
  NetWriter& EntryScratch() { return entryScratch_; }
  NetWriter& ArgumentScratch() { return argumentScratch_; }
  NetWriter& StateScratch() { return stateScratch_; }
  // Logs and refuses an entry that no connection could carry on that channel.
  bool CheckFrame(std::span<const std::uint8_t> entry, int channel, std::u16string_view name) const;
  bool SendEntry(NetConnection& connection, std::span<const std::uint8_t> entry, int channel,
                 std::u16string_view name);
  void OnIdentityDestroyed(NetIdentity& object);
  int MaxConnections() const;
  // Runs the server's disconnect path for the connection at the next early update.
  void QueueServerDisconnected(int connectionId);

 private:
  struct HeldEvent {
    enum class Kind {
      ClientConnected,
      ClientData,
      ClientDisconnected,
      ClientError,
      ServerConnected,
      ServerData,
      ServerDisconnected,
      ServerError
    };
    explicit HeldEvent(Kind k) : kind(k) {}
    Kind kind;
    int connectionId = 0;
    int channel = 0;
    std::vector<std::uint8_t> bytes;
    std::string text;
    ClientEndCause cause = ClientEndCause::Unknown;
  };

  void BindTransport();
  void UnbindTransport();
  void RunHeld(const HeldEvent& event);
  void PumpTransport(bool early);
  void RunDeferredLocalConnect();
  void DeliverLocal();
  void ApplyPositionSync();
  void SendPositionSync();
  // `samples` as few batches as the unreliable channel's packet size allows, each given to `send`.
  template <class Send>
  void SendPoseBatches(const std::vector<NetPositionSync>& samples, Send&& send);
  void FlushBatches();
  void EndRetired();

  // Transport events
  void HandleClientConnected();
  void HandleClientData(std::span<const std::uint8_t> data, int channel);
  void HandleClientDisconnected(ClientEndCause cause);
  void HandleClientError(std::string_view text);
  void HandleServerConnected(int connectionId);
  void HandleServerData(int connectionId, std::span<const std::uint8_t> data, int channel);
  void HandleServerDisconnected(int connectionId);
  void HandleServerError(int connectionId, std::string_view text);

  void EndClient(DisconnectReason reason);
  void ProcessPacket(NetConnection& from, std::span<const std::uint8_t> packet);
  void DispatchEntry(NetConnection& from, std::span<const std::uint8_t> entry);

  template <class Fn>
  void CallSlot(const char* name, Fn&& fn);

  engine::Engine& engine_;
  NetMessageTable messages_;
  NetDropLog drops_;
  std::unique_ptr<NetServer> server_;
  std::unique_ptr<NetClient> client_;
  NetManager* manager_ = nullptr;
  std::shared_ptr<Transport> transport_;
  bool inTransportUpdate_ = false;
  bool pendingLocalConnect_ = false;
  std::deque<HeldEvent> held_;
  // Framed entries between the host's server and its own client.
  std::vector<std::uint8_t> localToServer_;
  std::vector<std::uint8_t> localToClient_;
  NetWriter entryScratch_;
  NetWriter argumentScratch_;
  NetWriter stateScratch_;
  PoseBounds poseBounds_;
  std::vector<NetPositionSync> ownSamples_;
  std::vector<NetPositionSync> batchSamples_;
};

}  // namespace net
