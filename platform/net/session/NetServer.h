#pragma once
// The server side of one world: connections (0 is the host's own client), server message handlers,
// and the spawned objects with their state.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/net/message/NetHandlerTable.h"
#include "platform/net/message/NetMessage.h"
#include "platform/net/message/NetPositionSync.h"
#include "platform/net/message/ReservedMessageIds.h"
#include "platform/net/session/NetConnection.h"

namespace engine {
class Node;
}

namespace net {

class NetBehaviour;
class NetIdentity;
class NetWorld;
struct NetFunction;
struct NetClientReady;
struct NetInvokeCommand;
struct NetPoseBatch;

class NetServer {
 public:
  using ConnectionMap = std::map<int, std::unique_ptr<NetConnection>>;
  // Who a broadcast reaches.
  struct Audience {
    bool readyOnly = false;
    bool includeLocal = true;
    const NetConnection* except = nullptr;
  };

  explicit NetServer(NetWorld& world);
  ~NetServer();
  NetServer(const NetServer&) = delete;
  NetServer& operator=(const NetServer&) = delete;

  // The layer's flag: set by StartHost even when the transport cannot listen.
  bool Active() const { return active_; }
  // Every connection, the local one included.
  int ConnectionCount() const { return static_cast<int>(connections_.size()); }
  const ConnectionMap& connections = connections_;
  NetConnection* FindConnection(int id) const;
  NetConnection* LocalConnection() const { return FindConnection(0); }

  // fn(NetConnection&, const T&). Registering again replaces the handler; registrations survive stops.
  template <NetMessage T, class Fn>
  void RegisterHandler(Fn fn, bool requireAuthentication = true) {
    static_assert(!IsReservedMessageId(T::kId), "the layer's message ids cannot be registered");
    SetHandler(T::kId, T::kName,
               NetHandlerTable::Typed<T>([fn = std::move(fn)](NetConnection& c, const T& m) { fn(c, m); }),
               requireAuthentication);
  }
  template <NetMessage T>
  void UnregisterHandler() {
    static_assert(!IsReservedMessageId(T::kId), "the layer's message ids cannot be unregistered");
    handlers_.Remove(T::kId);
  }

  // To every connection, the local one included, ready or not. False when it cannot be written or
  // framed (logged); nothing partial goes out.
  template <NetMessage T>
  bool SendToAll(const T& message, int channel = 0) {
    NetWriter* writer = BeginBroadcast(T::kId);
    if (writer == nullptr) return false;
    if (!message.Write(*writer) || writer->Failed()) return Unwritable(T::kName);
    return Broadcast(writer->Data(), channel, T::kName, Audience{});
  }
  // To every ready connection; `localToo` includes connection 0, `except` is skipped.
  template <NetMessage T>
  bool SendToReady(const T& message, int channel, bool localToo, const NetConnection* except = nullptr) {
    NetWriter* writer = BeginBroadcast(T::kId);
    if (writer == nullptr) return false;
    if (!message.Write(*writer) || writer->Failed()) return Unwritable(T::kName);
    return Broadcast(writer->Data(), channel, T::kName, Audience{true, localToo, except});
  }

  // Objects
  bool Spawn(engine::Node& object);
  bool Spawn(engine::Node& object, NetConnection& owner);
  // Sets owner and player (spawning if needed); works before the connection is ready.
  bool SetConnectionPlayer(NetConnection& connection, engine::Node& object);
  // Removes the object on every ready peer; the host keeps it, with its network id cleared.
  void UnSpawn(engine::Node& object);
  // UnSpawn, then destroy on the host.
  void Destroy(engine::Node& object);
  void DestroyConnectionPlayer(NetConnection& connection);
  // The connection's player and every object it owns, destroyed everywhere.
  void DestroyOwnedObjects(NetConnection& connection);
  // Drops a connection (the base step of the manager's OnServerDisconnect).
  void ForgetConnection(int connectionId);
  // Closes a remote connection through the transport. Nothing more is read from it; OnServerDisconnect
  // follows at the next early update. The local connection cannot be closed this way.
  void Disconnect(NetConnection& connection);

  NetIdentity* FindObject(std::uint32_t networkId) const;
  const std::map<std::uint32_t, engine::Ref<NetIdentity>>& SpawnedObjects() const { return spawned_; }

  // Sends the pending state of every spawned object to the ready remote connections: of the behaviours
  // whose state interval has run out, or of all of them when `force`.
  void FlushState(bool force = false);
  // A guest's pose sample taken this frame, for the other guests: on the host's ms clock.
  struct RelayedSample {
    int from = 0;
    NetPositionSync sample;
  };
  std::vector<RelayedSample> TakeRelayedSamples() { return std::exchange(relayed_, {}); }

  // A remote call to every ready connection (connection 0 too), or a targeted one to the owner.
  bool SendInvoke(NetIdentity& object, std::uint8_t component, const NetFunction& function,
                  std::span<const std::uint8_t> arguments);

 private:
  friend class NetWorld;

  void SetHandler(std::uint16_t id, std::u16string_view name, NetHandlerTable::Handler handler,
                  bool requireAuthentication);
  NetWriter* BeginBroadcast(std::uint16_t id);
  bool Unwritable(std::u16string_view name);
  bool Broadcast(std::span<const std::uint8_t> entry, int channel, std::u16string_view name, Audience audience);

  bool SpawnWith(engine::Node& object, NetConnection* owner);
  // The spawn message of an object for one connection, with its full state.
  bool SendSpawn(NetConnection& connection, NetIdentity& object);
  static std::uint8_t SpawnFlags(const NetConnection& connection, const NetIdentity& object);
  void SendSpawnToReady(NetIdentity& object);

  void Begin();
  void End();
  void RegisterLayerHandlers();
  void OnReady(NetConnection& from);
  void OnCommand(NetConnection& from, const NetInvokeCommand& message);
  void OnPoseBatch(NetConnection& from, const NetPoseBatch& message);
  void OnPositionSample(NetConnection& from, const NetPositionSync& sample);
  void OnIdentityDestroyed(NetIdentity& object);
  NetConnection* AddConnection(int id, bool local);
  void RetireAll();

  NetWorld& world_;
  bool active_ = false;
  ConnectionMap connections_;
  std::vector<std::unique_ptr<NetConnection>> retired_;
  NetHandlerTable handlers_;
  std::map<std::uint32_t, engine::Ref<NetIdentity>> spawned_;
  std::uint32_t nextNetworkId_ = 1;
  std::vector<RelayedSample> relayed_;
};

}  // namespace net
